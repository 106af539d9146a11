#pragma once

#include "core/entities/ViewBase.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

// One move of a physics-driven entity: to a point, or after a view.
class MoveData
{
public:
    // To a point: stops within endDis of it.
    MoveData(engine::Vector3 target, float speed, float endDis = 0.1f);
    // After a view: aims at where the view is at each step; starts from where it is now.
    MoveData(LumoFrameWork::ViewBase* target, float speed, float endDis = 0.1f);

    engine::Vector3 TargetV3{};
    float Speed = 0.0f;
    float EndDis = 0.1f;
    engine::Handle<LumoFrameWork::ViewBase> TargetVw;
    bool CheckCollison = false;
    bool CheckDistance = false;
    bool IsRigidBody = false;
};
