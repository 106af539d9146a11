#pragma once

#include "engine/core/Component.h"
#include "engine/skeleton/SkeletonInstance.h"

#include <memory>
#include <string_view>

namespace engine
{

class AnimationState;
class Skeleton;
class SkeletonData;

// A skeleton drawn in the scene (the battle's units and effects). Advances with the game's
// scaled frame time, so pausing time or the state's time scale 0 holds it. In the window it is
// drawn as a placeholder figure; headless it only runs its timeline.
class SkeletonAnimation : public Component
{
public:
    // A fresh skeleton from the data; none leaves the component without one.
    void Initialize(std::shared_ptr<const SkeletonData> data) { m_Instance.Initialize(std::move(data)); }
    // Loads the data at a content address first (failure logged, component left without one).
    bool InitializeFromAddress(std::string_view address) { return m_Instance.InitializeFromAddress(address); }

    // False while it has no skeleton data: callers test it before playing animations.
    bool IsValid() const { return m_Instance.IsValid(); }
    const SkeletonData* GetSkeletonData() const { return m_Instance.Data().get(); }
    // None while not valid.
    Skeleton* GetSkeleton() const { return m_Instance.GetSkeleton(); }
    AnimationState* GetAnimationState() const { return m_Instance.GetAnimationState(); }

    void Update() override;
    void OnDestroy() override { m_Instance.ReleaseContent(); }

private:
    SkeletonInstance m_Instance;
};

} // namespace engine
