#pragma once

namespace engine
{
class SkeletonGraphic;
}

namespace LumoFrameWork
{

// A view that holds a UI skeletal graphic.
class IUISpineAnim
{
public:
    virtual ~IUISpineAnim() = default;

    virtual engine::SkeletonGraphic* SpineAnimation() const = 0;
    // Finds the graphic: on the object, else on its first child (logged when there is none).
    virtual void InitSpineView() = 0;
};

} // namespace LumoFrameWork
