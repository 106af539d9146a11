#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace engine
{

class ScreenMesh;
class Skeleton;

// The stand-in drawing of a skeleton in its current pose: each shown attachment a box of its
// size in a colour made from its picture's name, the bones as dots joined to their parents on
// top, and the figure's box faintly behind when nothing is attached. It moves as the
// animation moves the bones.
class SkeletonFigure
{
public:
    // Adds the figure to the mesh; `unit` is local units per skeleton unit (1 in the world, 100
    // in the UI, where a skeleton is drawn at 100 pixels per unit). `tint` multiplies all.
    static void Append(ScreenMesh& mesh, const Skeleton& skeleton, float unit, Color tint);
    // The outline the figure's label is centred in, in local units.
    static Rect Outline(const Skeleton& skeleton, float unit);
    // A stable, light colour for a name.
    static Color NameColor(std::string_view name);
};

} // namespace engine
