#pragma once

#include "engine/render/Renderer.h"

namespace engine
{

// Draws the skeleton of the SkeletonAnimation on its own object (as its placeholder figure,
// labelled with the skeleton's name), with this renderer's sorting layer, order, material and
// shader values. The object's mirroring comes from the skeleton's ScaleX. Without a skeleton
// animation, or while it has no skeleton, it draws nothing.
class MeshRenderer : public Renderer
{
public:
    // Multiplies the figure's colours (the figure has no colour of its own to set).
    engine::Color Tint = engine::Color::White();

    void AppendDrawItems(DrawList& list, const Matrix4x4& toScreen, const DrawOrder& order) override;
};

} // namespace engine
