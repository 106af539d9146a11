/*
 * Drives a BloodView from a battle unit: the three-argument Init stores the target, offset and
 * role type, and Update then moves the bar to the target plus that offset. The target is held by
 * handle, so once it is gone the bar stays where it was. Calls do nothing while there is no
 * BloodView.
 */
#include "battle/views/BloodEntity.h"

#include "battle/views/BloodView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void BloodEntity::Init()
{
    NoModelEntity::Init();
}

void BloodEntity::Init(engine::Transform* follow, engine::Vector3 pos, GameBornCtrl::RoleType type)
{
    m_FollowTarget = engine::Handle<engine::Transform>(follow);
    BloodView* bar = view();
    // Without a bar, offset and roleType keep their former values, though the target is already
    // stored.
    if (bar == nullptr) return;
    bar->SetLocalPosition((follow != nullptr ? follow->Position() : engine::Vector3{}) + pos);
    offset = pos;
    roleType = type;
    bar->Active(roleType);
}

void BloodEntity::Active(bool active)
{
    BloodView* bar = view();
    if (bar == nullptr || bar->GetGameObject() == nullptr) return;
    if (bar->GetGameObject()->ActiveSelf() != active) bar->GetGameObject()->SetActive(active);
}

void BloodEntity::UpdateBlood(float progress)
{
    BloodView* bar = view();
    if (bar == nullptr) return;
    bar->UpdateBlood(roleType, BloodView::ClampProgress(progress));
}

void BloodEntity::UpdatePower(float) {}

void BloodEntity::Update()
{
    if (!inited) return;
    NoModelEntity::Update();
    engine::Transform* follow = followTarget();
    BloodView* bar = view();
    if (follow != nullptr && bar != nullptr) bar->SetPosition(follow->Position() + offset);
}

void BloodEntity::Dispose()
{
    m_FollowTarget = {};
    NoModelEntity::Dispose();
}

BloodView* BloodEntity::view() const
{
    return dynamic_cast<BloodView*>(View());
}
