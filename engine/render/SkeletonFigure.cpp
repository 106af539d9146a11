#include "engine/render/SkeletonFigure.h"

#include "engine/render/ScreenMesh.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine
{
namespace
{

constexpr float BoneDot = 0.08f;
constexpr float BoneLine = 0.03f;
constexpr Vector4 NoUV{0.0f, 0.0f, 1.0f, 1.0f};

Rect AttachmentRect(const Slot& slot, const Attachment& attachment, float scaleX, float unit)
{
    const Bone& bone = slot.GetBone();
    // The offset mirrors with the skeleton, as its bones do.
    const float x = bone.WorldX() + attachment.X() * (scaleX < 0.0f ? -1.0f : 1.0f);
    const float y = bone.WorldY() + attachment.Y();
    const float width = std::fabs(attachment.Width());
    const float height = std::fabs(attachment.Height());
    return {(x - width * 0.5f) * unit, (y - height * 0.5f) * unit, width * unit, height * unit};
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

} // namespace

Color SkeletonFigure::NameColor(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // A hue from the name, kept light so dark bones and labels read on it.
    const float hue = static_cast<float>(hash % 360u) / 60.0f;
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
    return {0.45f + 0.5f * r, 0.45f + 0.5f * g, 0.45f + 0.5f * b, 1.0f};
}

Rect SkeletonFigure::Outline(const Skeleton& skeleton, float unit)
{
    if (!HasAttachments(skeleton)) return FigureBox(skeleton, unit);
    bool first = true;
    Rect outline;
    for (const Slot& slot : skeleton.Slots())
    {
        if (!slot.GetAttachment()) continue;
        const Rect rect = AttachmentRect(slot, *slot.GetAttachment(), skeleton.ScaleX, unit);
        outline =
            first
                ? rect
                : Rect::MinMax(std::min(outline.XMin(), rect.XMin()), std::min(outline.YMin(), rect.YMin()),
                               std::max(outline.XMax(), rect.XMax()), std::max(outline.YMax(), rect.YMax()));
        first = false;
    }
    return outline;
}

void SkeletonFigure::Append(ScreenMesh& mesh, const Skeleton& skeleton, float unit, Color tint)
{
    if (!HasAttachments(skeleton))
    {
        Color box{0.8f, 0.8f, 0.85f, 0.25f};
        mesh.AddQuad(FigureBox(skeleton, unit), NoUV, box * tint);
    }
    // Slots are listed in drawing order, back to front.
    for (const Slot& slot : skeleton.Slots())
    {
        const auto& attachment = slot.GetAttachment();
        if (!attachment) continue;
        const Color color = NameColor(attachment->Sprite());
        mesh.AddQuad(AttachmentRect(slot, *attachment, skeleton.ScaleX, unit), NoUV,
                     Color{color.r, color.g, color.b, 0.9f} * tint);
    }
    const Color boneColor = Color{0.15f, 0.15f, 0.2f, 0.9f} * tint;
    for (const Bone& bone : skeleton.Bones())
    {
        const Vector2 at{bone.WorldX() * unit, bone.WorldY() * unit};
        if (const Bone* parent = bone.Parent())
            mesh.AddLine({parent->WorldX() * unit, parent->WorldY() * unit}, at, BoneLine * unit, boneColor);
        const float half = BoneDot * 0.5f * unit;
        mesh.AddQuad({at.x - half, at.y - half, half * 2.0f, half * 2.0f}, NoUV, boneColor);
    }
}

} // namespace engine
