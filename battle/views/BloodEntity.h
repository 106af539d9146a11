#pragma once

#include "battle/views/GameBornCtrl.h"
#include "battle/entities/NoModelEntity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine
{
class Transform;
}

class BloodView;

// The health bar of a battle unit: follows the unit's top anchor and shows its hit points.
class BloodEntity : public NoModelEntity
{
public:
    using NoModelEntity::Init;
    using NoModelEntity::NoModelEntity;

    // Marks the entity ready and keeps the view if it is a BloodView; no model.
    void Init() override;
    // Follows `follow` at `pos` above it; shows the fills of roleType.
    void Init(engine::Transform* follow, engine::Vector3 pos, GameBornCtrl::RoleType roleType);
    // Shows or hides the bar's object.
    void Active(bool active);
    // The fill at progress (negative shown as 0, above 1 as 1).
    void UpdateBlood(float progress);
    // The bars show no power.
    void UpdatePower(float progress);
    // Follows the target, once ready.
    void Update() override;
    void Dispose() override;

    BloodView* view() const;
    GameBornCtrl::RoleType roleType = GameBornCtrl::RoleType::Role;
    engine::Transform* followTarget() const { return m_FollowTarget.Get(); }
    engine::Vector3 offset;

private:
    engine::Handle<engine::Transform> m_FollowTarget;
};
