#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace CustomScrollList
{
class RollerGirdAdapter;
}

// Couples two roller strips: whichever was dragged last leads, and the other follows its
// scroll position for as long as it moves.
class AssociationGridAdaptor : public engine::Component
{
public:
    CustomScrollList::RollerGirdAdapter* Follower = nullptr;
    CustomScrollList::RollerGirdAdapter* selfAdapter = nullptr;
    CustomScrollList::RollerGirdAdapter* curHandleAdapter = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPositionChange(engine::Vector2 position);

private:
    // The strips may be destroyed before this component.
    engine::Handle<CustomScrollList::RollerGirdAdapter> m_Self;
    engine::Handle<CustomScrollList::RollerGirdAdapter> m_Follower;
    CustomScrollList::RollerGirdAdapter* m_FollowerSeen = nullptr;
};
