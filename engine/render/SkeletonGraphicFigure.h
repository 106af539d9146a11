#pragma once

#include "engine/ui/Graphic.h"

namespace engine
{

class SkeletonGraphic;

// Draws the SkeletonGraphic on its object inside the UI: its placeholder figure at 100 canvas
// units per skeleton unit, in the UI's order, clipped by the masks above it, tinted by this
// graphic's colour and faded by canvas groups. It takes touches over its rectangle when the
// skeleton's RaycastTarget is set. View templates get one with every "SkeletonGraphic".
class SkeletonGraphicFigure : public MaskableGraphic
{
public:
    static constexpr float UnitsPerSkeletonUnit = 100.0f;

    // The figure of a skeleton graphic made in code (added when it has none yet).
    static SkeletonGraphicFigure* Attach(SkeletonGraphic& skeleton);

    void AppendDrawItems(DrawList& list, const GraphicDrawContext& context) override;
};

} // namespace engine
