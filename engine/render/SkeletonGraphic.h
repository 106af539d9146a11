#pragma once

#include "engine/render/SkeletonFigure.h"
#include "engine/skeleton/SkeletonInstance.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string_view>

namespace engine
{

class AnimationState;
class Skeleton;
class SkeletonData;

// A skeleton drawn inside the UI (heroes on screens, animated gifts, effects on tips). The same
// animation as SkeletonAnimation; a graphic without data is "not ready" and plays nothing.
// It is a graphic of its own: drawn textured from its atlas (see SkeletonFigure) at 100 canvas
// units per skeleton unit in the UI's order, clipped by the masks above it, tinted by its colour, faded by
// canvas groups, and taking touches over its rectangle while RaycastTarget() is set.
class SkeletonGraphic : public MaskableGraphic
{
public:
    static constexpr float UnitsPerSkeletonUnit = 100.0f;

    void Initialize(std::shared_ptr<const SkeletonData> data) { m_Instance.Initialize(std::move(data)); }
    bool InitializeFromAddress(std::string_view address) { return m_Instance.InitializeFromAddress(address); }

    bool IsValid() const { return m_Instance.IsValid(); }
    const SkeletonData* GetSkeletonData() const { return m_Instance.Data().get(); }
    Skeleton* GetSkeleton() const { return m_Instance.GetSkeleton(); }
    AnimationState* GetAnimationState() const { return m_Instance.GetAnimationState(); }

    void Update() override;
    void OnDestroy() override { m_Instance.ReleaseContent(); }

    void AppendDrawItems(DrawList& list, const GraphicDrawContext& context) override;
    // The pose moves every frame.
    bool CachesDrawItems() const override { return false; }

private:
    SkeletonInstance m_Instance;
    SkeletonRegions m_Regions;
};

} // namespace engine
