#pragma once

#include "battle/scene/MoveData.h"
#include "core/entities/EntityBase.h"
#include "engine/core/Action.h"
#include "engine/core/Connection.h"
#include "engine/physics/Collision2D.h"

#include <cstdint>
#include <optional>
#include <vector>

class RigidbodyView;

// An entity that steers its view's physics body toward a point or a view, one move at a time.
class RigidbodyEntity : public LumoFrameWork::EntityBase
{
public:
    explicit RigidbodyEntity(std::int32_t guid) : EntityBase(guid) {}

    // The base, then the view as a physics-driven view.
    void Init() override;
    // Follows the view's collisions and fixed steps.
    void RegisterEvent() override;
    void UnRegisterEvent() override;

    // Ends any move, then starts this one; finish runs once it arrives.
    void MoveToTarget(const MoveData& data, engine::Action<const MoveData&> finish);
    // The body stands still and the move is dropped.
    void StopMove();

    const std::optional<MoveData>& CurrentMove() const { return moveData; }

    void OnCollisionEnter(const engine::Collision2D& collision) { (void)collision; }
    void OnCollisionExit(const engine::Collision2D& collision) { (void)collision; }

private:
    // One fixed step of the move.
    void OnFixedUpdate();

    std::optional<MoveData> moveData;
    engine::Action<const MoveData&> moveFinish;
    RigidbodyView* view = nullptr;
    // The view's handlers from RegisterEvent to UnRegisterEvent, cleared in one call.
    std::vector<engine::Connection> m_ViewHandlers;
};
