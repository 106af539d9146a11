#include "battle/views/BloodView.h"

void BloodView::Init() { ViewBase::Init(); }
void BloodView::Active(GameBornCtrl::RoleType) {}
void BloodView::UpdateBlood(GameBornCtrl::RoleType, float) {}
void BloodView::UpdatePower(float) {}
float BloodView::FillWidth(const engine::SpriteRenderer*) { return 0.0f; }
void BloodView::SetFillWidth(engine::SpriteRenderer*, float) {}
