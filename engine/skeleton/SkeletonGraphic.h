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

// A skeleton drawn inside the UI (heroes on screens, animated gifts, effects on tips). The same
// animation as SkeletonAnimation; a graphic without data is "not ready" and plays nothing.
class SkeletonGraphic : public Component
{
public:
    void Initialize(std::shared_ptr<const SkeletonData> data) { m_Instance.Initialize(std::move(data)); }
    bool InitializeFromAddress(std::string_view address) { return m_Instance.InitializeFromAddress(address); }

    bool IsValid() const { return m_Instance.IsValid(); }
    const SkeletonData* GetSkeletonData() const { return m_Instance.Data().get(); }
    Skeleton* GetSkeleton() const { return m_Instance.GetSkeleton(); }
    AnimationState* GetAnimationState() const { return m_Instance.GetAnimationState(); }

    // Whether the figure takes touches (the game turns it off for figures drawn over buttons).
    bool RaycastTarget = true;

    void Update() override;
    void OnDestroy() override { m_Instance.ReleaseContent(); }

private:
    SkeletonInstance m_Instance;
};

} // namespace engine
