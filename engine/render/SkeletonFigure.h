#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine
{

class Attachment;
class DrawList;

class ScreenMesh;
class Skeleton;
class SkeletonData;
class Sprite;
class SpriteAtlas;
struct DrawItem;

// The pictures of one skeleton's attachments: the atlas its data names (the shared
// "SkeletonParts" atlas when it names none), loaded once per data, and each slot's region
// remembered while the slot shows the same attachment. One per drawing component.
class SkeletonRegions
{
public:
    // The address of the atlas skeletons name when their file gives none.
    static constexpr const char* PartsAtlas = "SkeletonParts";

    // None when the atlas is not there (logged once when the file names it).
    const SpriteAtlas* Atlas(const Skeleton& skeleton);
    // The sprite of a slot's attachment; none when the atlas has no sprite of its name.
    const Sprite* Find(const Skeleton& skeleton, int slotIndex, const Attachment& attachment);

private:
    struct Memo
    {
        const Attachment* attachment = nullptr;
        const Sprite* sprite = nullptr;
    };

    std::weak_ptr<const SkeletonData> m_Data;
    bool m_Resolved = false;
    std::shared_ptr<SpriteAtlas> m_Atlas;
    std::vector<Memo> m_Slots;
};

// Draws a skeleton in its current pose: each shown attachment a quad of its box carried by its
// bone (rotation and scale included), over its sprite's region of the skeleton's atlas and
// coloured by its slot. Consecutive parts of one sheet share one draw item, so a figure whose
// parts come from one sheet is one item; a colour-only sprite draws its colour. A part without a
// picture draws nothing, unless debug drawing is on: it is then a box coloured from its
// picture's name, and the bones are drawn on top.
class SkeletonFigure
{
public:
    // Adds the figure's items to the list, each a copy of `base` with its mesh and texture.
    // `unit` is local units per skeleton unit (1 in the world, 100 in the UI, where a skeleton
    // is drawn at 100 pixels per unit). `tint` multiplies all.
    static void Append(DrawList& list, const DrawItem& base, const Matrix4x4& localToScreen,
                       const Skeleton& skeleton, SkeletonRegions& regions, float unit, Color tint);
    // The box around the shown attachments (the figure's box when none shows), in local units.
    static Rect Outline(const Skeleton& skeleton, float unit);
    // A stable, light colour for a name.
    static Color NameColor(std::string_view name);
};

} // namespace engine
