#include "battle/views/BloodEntity.h"

#include "battle/views/BloodView.h"

void BloodEntity::Init() { inited = true; }
void BloodEntity::Init(engine::Transform*, engine::Vector3, GameBornCtrl::RoleType) {}
void BloodEntity::Active(bool) {}
void BloodEntity::UpdateBlood(float) {}
void BloodEntity::UpdatePower(float) {}
void BloodEntity::Update() {}
void BloodEntity::Dispose() { EntityBase::Dispose(); }
BloodView* BloodEntity::view() const { return dynamic_cast<BloodView*>(View()); }
