#pragma once

#include "engine/content/ContentHandle.h"

#include <memory>
#include <string_view>

namespace engine
{

class AnimationState;
class Skeleton;
class SkeletonData;

// The skeleton and animation state one skeleton component drives, made from one data. Shared
// by the world and the UI components so both animate the same way.
class SkeletonInstance
{
public:
    // A fresh skeleton in its setup pose and an empty animation state; none clears both.
    void Initialize(std::shared_ptr<const SkeletonData> data);
    // The data at a content address (loaded now; a failed load is logged by the content
    // system and leaves the instance cleared). The address's content is held until the next
    // Initialize or ReleaseContent.
    bool InitializeFromAddress(std::string_view address);
    void Clear() { Initialize(nullptr); }
    // Gives back the content held by InitializeFromAddress (the owning component does it when
    // destroyed); the skeleton stays usable.
    void ReleaseContent();

    bool IsValid() const { return m_Skeleton != nullptr; }
    const std::shared_ptr<const SkeletonData>& Data() const { return m_Data; }
    // None when not valid.
    Skeleton* GetSkeleton() const { return m_Skeleton.get(); }
    AnimationState* GetAnimationState() const { return m_State.get(); }

    // Moves the animations on by delta seconds (raising their events), poses the skeleton and
    // brings its bones' world positions up to date. A handler may re-initialise the instance;
    // the old skeleton is then left as it was.
    void Update(float delta);

private:
    ContentHandle<SkeletonData> m_Content;
    std::shared_ptr<const SkeletonData> m_Data;
    std::shared_ptr<Skeleton> m_Skeleton;
    std::shared_ptr<AnimationState> m_State;
};

} // namespace engine
