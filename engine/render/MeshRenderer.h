#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/SkeletonFigure.h"

namespace engine
{

// Draws the skeleton of the SkeletonAnimation on its own object (textured from its atlas, see
// SkeletonFigure), with this renderer's sorting layer, order, material and shader values. The object's
// mirroring comes from the skeleton's ScaleX. Without a skeleton animation, or while it has no skeleton, it
// draws nothing.
class MeshRenderer : public Renderer
{
public:
    // Multiplies the figure's colours.
    engine::Color Tint = engine::Color::White();

    void AppendDrawItems(DrawList& list, const Matrix4x4& toScreen, const DrawOrder& order) override;

private:
    SkeletonRegions m_Regions;
};

} // namespace engine
