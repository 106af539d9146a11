/*
 * Turns a posed skeleton into textured or flat-coloured draw items. Appending walks the slots in
 * drawing order, looks up each attachment's sprite, carries the attachment's box through its bone
 * and adds the quad to the current run of one texture; each run then becomes one item. The region
 * cache is the state that lasts between calls: it holds the atlas and a memo per slot, and drops
 * both when the skeleton's data changes. Looking up a sprite resolves the atlas first, so the memo
 * is not read against an outdated one.
 */
#include "engine/render/SkeletonFigure.h"

#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/render/ScreenMesh.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace engine
{
namespace
{

// Both sizes are in skeleton units and are scaled when drawn: at 100 local units per skeleton unit
// a dot is 8 across and a line gets a width of 3.
constexpr float BoneDot = 0.08f;
constexpr float BoneLine = 0.03f;
// The full texture range as left, bottom, right, top. Flat-coloured quads are given it too, as
// they have no picture to pick a region from.
constexpr Vector4 NoUV{0.0f, 0.0f, 1.0f, 1.0f};

// The attachment's box carried by its bone, in local units: bottom-left, top-left, top-right,
// bottom-right of the picture.
std::array<Vector2, 4> AttachmentCorners(const Slot& slot, const Attachment& attachment, float unit)
{
    // The attachment's rotation is in degrees and turns the box around its own centre, before the
    // offset within the bone is added. For a box 2 wide and 1 high at 90 degrees with no offset,
    // the top-right corner (1, 0.5) becomes (-0.5, 1).
    const float radians = attachment.Rotation() * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const float halfW = attachment.Width() * 0.5f;
    const float halfH = attachment.Height() * 0.5f;
    const Vector2 offsets[4] = {{-halfW, -halfH}, {-halfW, halfH}, {halfW, halfH}, {halfW, -halfH}};
    std::array<Vector2, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i)
    {
        const Vector2 o = offsets[i];
        const float x = attachment.X() + o.x * cosine - o.y * sine;
        const float y = attachment.Y() + o.x * sine + o.y * cosine;
        float worldX = 0.0f;
        float worldY = 0.0f;
        // The bone works in skeleton units, so the scale to local units comes after its transform.
        slot.GetBone().LocalToWorld(x, y, worldX, worldY);
        corners[i] = {worldX * unit, worldY * unit};
    }
    return corners;
}

bool HasAttachments(const Skeleton& skeleton)
{
    return std::any_of(skeleton.Slots().begin(), skeleton.Slots().end(),
                       [](const Slot& slot) { return slot.GetAttachment() != nullptr; });
}

Rect FigureBox(const Skeleton& skeleton, float unit)
{
    // A figure stands on its origin.
    const float width = std::max(skeleton.Data().Width, 0.5f);
    const float height = std::max(skeleton.Data().Height, 0.5f);
    return {-width * 0.5f * unit, 0.0f, width * unit, height * unit};
}

// A sheet region as texture coordinates (left, bottom, right, top; v up), by the one rule every
// sprite of an atlas follows (Sprite::OuterUV: a rectangle's y counts from the sheet's bottom).
Vector4 RegionUV(const Sprite& sprite)
{
    // The texture is dereferenced unchecked; the caller asks HasImageFile() first.
    const Texture2D& texture = *sprite.Texture();
    const Rect rect = sprite.TextureRect();
    if (rect.x == 0.0f && rect.y == 0.0f && rect.width == static_cast<float>(texture.Width()) &&
        rect.height == static_cast<float>(texture.Height()))
        return NoUV;
    return sprite.OuterUV();
}

// The triangles of one texture (or of flat colour, with no file) in drawing order.
struct Run
{
    const Texture2D* texture = nullptr; // none: flat colour
    ScreenMesh mesh;
};

// Only the last run can be extended, because joining an earlier one would change the drawing
// order: sheets A, A, B, A give three runs, not two. The returned reference points into the
// vector, so it holds only until the next call that adds a run.
ScreenMesh& MeshFor(std::vector<Run>& runs, const Texture2D* texture, const Matrix4x4& localToScreen)
{
    // Different texture objects for the same file count as one sheet. Null matches only null, so
    // flat colour does not join a textured run.
    const auto sameSheet = [](const Texture2D* a, const Texture2D* b)
    { return a == b || (a != nullptr && b != nullptr && a->File() == b->File()); };
    if (runs.empty() || !sameSheet(runs.back().texture, texture))
        runs.push_back({texture, ScreenMesh(localToScreen, {1.0f, 1.0f}, Color::White())});
    return runs.back().mesh;
}

} // namespace

const SpriteAtlas* SkeletonRegions::Atlas(const Skeleton& skeleton)
{
    const std::shared_ptr<const SkeletonData>& data = skeleton.SharedData();
    // The data is the same when neither pointer orders before the other, which compares ownership,
    // not address. The weak pointer keeps the control block alive, so new data cannot pass for
    // data already freed. A failed lookup is remembered as well: later calls return null without
    // searching or logging again.
    if (m_Resolved && !m_Data.owner_before(data) && !data.owner_before(m_Data) && !m_Data.expired())
        return m_Atlas.get();
    // Recorded before the lookup, so that the early return below also counts as resolved for this
    // data.
    m_Data = data;
    m_Resolved = true;
    m_Atlas.reset();
    // The memos hold raw sprite pointers taken from the previous atlas, so they must go together
    // with it.
    m_Slots.clear();
    const bool named = !data->AtlasAddress.empty();
    const std::string address = named ? data->AtlasAddress : std::string(PartsAtlas);
    // Without a catalog (or, for the shared parts atlas, without the atlas in it) the parts have
    // no pictures; only an atlas the file names is missed aloud.
    if (!ContentSystem::IsInitialized() || !ContentSystem::Exists(address))
    {
        if (named)
            Log::Error("Skeleton \"" + data->Name() + "\": atlas '" + address + "' is not in the catalog");
        return nullptr;
    }
    const ContentHandle<SpriteAtlas> handle = ContentSystem::LoadSync<SpriteAtlas>(address);
    m_Atlas = handle.Result();
    // The shared pointer keeps the atlas; the cache reference is not needed.
    handle.Release();
    if (!m_Atlas) Log::Error("Skeleton \"" + data->Name() + "\": atlas '" + address + "' did not load");
    return m_Atlas.get();
}

const Sprite* SkeletonRegions::Find(const Skeleton& skeleton, int slotIndex, const Attachment& attachment)
{
    const SpriteAtlas* atlas = Atlas(skeleton);
    if (atlas == nullptr || slotIndex < 0) return nullptr;
    const auto index = static_cast<std::size_t>(slotIndex);
    // Normally grows once to the skeleton's slot count; an index beyond that count still gets an
    // entry.
    if (m_Slots.size() <= index)
        m_Slots.resize(skeleton.Slots().size() > index ? skeleton.Slots().size() : index + 1);
    Memo& memo = m_Slots[index];
    // The memo is keyed by the attachment's address. A new entry holds null and so misses at first
    // use, while a sprite that was not found is remembered as null and not searched for again
    // until the slot shows another attachment.
    if (memo.attachment != &attachment)
    {
        memo.attachment = &attachment;
        memo.sprite = atlas->GetSprite(attachment.Sprite()).get();
    }
    return memo.sprite;
}

Color SkeletonFigure::NameColor(std::string_view name)
{
    // This is the 32-bit FNV-1a hash, which relies on unsigned wrap-around. The cast to an
    // unsigned byte gives the same colour whether char is signed or not.
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // A hue from the name, kept light so dark bones and labels read on it.
    const float hue = static_cast<float>(hash % 360u) / 60.0f;
    // The hue lies in 0 to just under 6: its whole part picks the sector, and x is the strength of
    // the second channel. A remainder of 90 gives hue 1.5, sector 1 and x 0.5, so the colour is
    // (0.70, 0.95, 0.45).
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    float r = 0.0f, g = 0.0f, b = 0.0f;
    switch (static_cast<int>(hue))
    {
    case 0:
        r = 1;
        g = x;
        break;
    case 1:
        r = x;
        g = 1;
        break;
    case 2:
        g = 1;
        b = x;
        break;
    case 3:
        g = x;
        b = 1;
        break;
    case 4:
        r = x;
        b = 1;
        break;
    default:
        r = 1;
        b = x;
        break;
    }
    // Maps each channel from 0..1 to 0.45..0.95.
    return {0.45f + 0.5f * r, 0.45f + 0.5f * g, 0.45f + 0.5f * b, 1.0f};
}

Rect SkeletonFigure::Outline(const Skeleton& skeleton, float unit)
{
    if (!HasAttachments(skeleton)) return FigureBox(skeleton, unit);
    // The first corner seeds all four limits. Starting from the zeros instead would stretch the
    // box to the origin for a figure that lies wholly to one side of it. Slots with a transparent
    // colour count here, although Append skips them.
    bool first = true;
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    for (const Slot& slot : skeleton.Slots())
    {
        if (!slot.GetAttachment()) continue;
        for (const Vector2 corner : AttachmentCorners(slot, *slot.GetAttachment(), unit))
        {
            minX = first ? corner.x : std::min(minX, corner.x);
            minY = first ? corner.y : std::min(minY, corner.y);
            maxX = first ? corner.x : std::max(maxX, corner.x);
            maxY = first ? corner.y : std::max(maxY, corner.y);
            first = false;
        }
    }
    return Rect::MinMax(minX, minY, maxX, maxY);
}

void SkeletonFigure::Append(DrawList& list, const DrawItem& base, const Matrix4x4& localToScreen,
                            const Skeleton& skeleton, SkeletonRegions& regions, float unit, Color tint)
{
    const bool debug = DebugDraw::Enabled();
    std::vector<Run> runs;
    // Slots are listed in drawing order, back to front.
    const std::vector<Slot>& slots = skeleton.Slots();
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        const Slot& slot = slots[i];
        const auto& attachment = slot.GetAttachment();
        if (!attachment) continue;
        const Color color = slot.Color * tint;
        // Tested after the tint, so a fully faded figure adds no part quads.
        if (color.a <= 0.0f) continue;
        // The index must be the slot's place in the full list, counting skipped slots, since the
        // memo is stored under it.
        const Sprite* sprite = regions.Find(skeleton, static_cast<int>(i), *attachment);
        const auto corners = AttachmentCorners(slot, *attachment, unit);
        if (sprite != nullptr && sprite->HasImageFile())
        {
            MeshFor(runs, sprite->Texture().get(), localToScreen).AddQuad(corners, RegionUV(*sprite), color);
        }
        else if (sprite != nullptr)
        {
            // A colour-only sprite: its colour, no picture.
            MeshFor(runs, nullptr, localToScreen).AddQuad(corners, NoUV, sprite->PlaceholderColor() * color);
        }
        else if (debug)
        {
            const Color named = NameColor(attachment->Sprite());
            MeshFor(runs, nullptr, localToScreen)
                .AddQuad(corners, NoUV, Color{named.r, named.g, named.b, 0.9f} * color);
        }
    }
    if (debug)
    {
        // Bones come after all the parts and so lie on top. They extend the last run if it is flat
        // colour, and otherwise start a new one.
        ScreenMesh& mesh = MeshFor(runs, nullptr, localToScreen);
        if (!HasAttachments(skeleton))
            mesh.AddQuad(FigureBox(skeleton, unit), NoUV, Color{0.8f, 0.8f, 0.85f, 0.25f} * tint);
        const Color boneColor = Color{0.15f, 0.15f, 0.2f, 0.9f} * tint;
        for (const Bone& bone : skeleton.Bones())
        {
            const Vector2 at{bone.WorldX() * unit, bone.WorldY() * unit};
            // A root bone has no parent and gets only its dot.
            if (const Bone* parent = bone.Parent())
                mesh.AddLine({parent->WorldX() * unit, parent->WorldY() * unit}, at, BoneLine * unit,
                             boneColor);
            const float half = BoneDot * 0.5f * unit;
            mesh.AddQuad({at.x - half, at.y - half, half * 2.0f, half * 2.0f}, NoUV, boneColor);
        }
    }
    if (runs.empty()) return;

    // The outline of the whole figure is passed with every run, not the bounds of that run alone.
    const Rect outline = Outline(skeleton, unit);
    for (Run& run : runs)
    {
        // The item is filled in place in the list. Copying the base overwrites all of it, so the
        // texture fields must be set afterwards; a flat run keeps those of the base. When the mesh
        // yields nothing to draw, the item is taken back off the end.
        DrawItem& item = list.AddNew();
        item = base;
        if (run.texture != nullptr)
        {
            item.textureFile = run.texture->File();
            item.textureWidth = run.texture->Width();
            item.textureHeight = run.texture->Height();
        }
        // Vertex colours carry every part's colour.
        item.placeholderColor = Color::White();
        if (!run.mesh.MoveInto(item, outline)) list.DropLast();
    }
}

} // namespace engine
