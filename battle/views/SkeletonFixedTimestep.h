#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Handle.h"

namespace engine
{
class SkeletonAnimation;
}

// Steps a skeleton whose own component is disabled at a fixed animation frame rate, skipping at
// most MaxSkippedFrames frames at once, so many far figures cost less per frame.
class SkeletonFixedTimestep : public LumoFrameWork::HotBehaviour
{
public:
    float timeConstraint = 0.1f;
    int maxSkippedFrames = 4;
    // Whether the pose is applied on frames that only skip time (never, in the battle).
    bool frameskipMeshUpdate = false;

    void SetSkeleton(engine::SkeletonAnimation* skeleton);
    engine::SkeletonAnimation* Skeleton() const { return m_Skeleton.Get(); }

    void Update() override;

private:
    engine::Handle<engine::SkeletonAnimation> m_Skeleton;
    float m_Accumulated = 0.0f;
};
