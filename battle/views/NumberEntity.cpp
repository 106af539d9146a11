#include "battle/views/NumberEntity.h"

#include "battle/views/NumberView.h"
#include "tables/rules/GameHelperQuality.h"

void NumberEntity::Init() { inited = true; }
engine::Color NumberEntity::GetColor(NumType numType) { return GameHelper::GetColor(numType); }
void NumberEntity::Show(const std::string&, NumType, engine::Vector3, const engine::Action<NumberEntity*>&) {}
void NumberEntity::SetParent(engine::Transform*) {}
void NumberEntity::Active(bool) {}
void NumberEntity::Dispose() { EntityBase::Dispose(); }
NumberView* NumberEntity::view() const { return dynamic_cast<NumberView*>(View()); }
