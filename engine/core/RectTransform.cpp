/*
 * Converts between anchor-based layout values and rectangles, local positions and corners. Nothing
 * derived is cached: each query without a given parent rectangle asks the parent, which may in
 * turn ask its own, up the chain. Setters here snapshot the values, write the fields, then call
 * MarkChangedSince, so setting identical values marks nothing.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine
{
namespace
{

float& AxisOf(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

} // namespace

void RectTransform::SetAnchoredPosition3D(Vector3 value)
{
    // The snapshot must precede the first write, or no change would be detected.
    const Values before = CurrentValues();
    m_AnchoredPosition = {value.x, value.y};
    m_LocalPosition.z = value.z;
    MarkChangedSince(before);
}

Vector2 RectTransform::OffsetMin() const
{
    return m_AnchoredPosition - Vector2::Scale(m_SizeDelta, m_Pivot);
}

void RectTransform::SetOffsetMin(Vector2 value)
{
    const Values before = CurrentValues();
    // The opposite corner must be read before the size changes, since it is derived from it. With
    // position 10, size 100 and pivot 0.5 the offsets are -40 and 60; setting the minimum to -20
    // gives size 80 and position 20, leaving the maximum at 60.
    const Vector2 offsetMax = OffsetMax();
    m_SizeDelta = offsetMax - value;
    m_AnchoredPosition = value + Vector2::Scale(m_SizeDelta, m_Pivot);
    MarkChangedSince(before);
}

Vector2 RectTransform::OffsetMax() const
{
    return m_AnchoredPosition + Vector2::Scale(m_SizeDelta, Vector2::One() - m_Pivot);
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    const Values before = CurrentValues();
    const Vector2 offsetMin = OffsetMin();
    m_SizeDelta = value - offsetMin;
    m_AnchoredPosition = offsetMin + Vector2::Scale(m_SizeDelta, m_Pivot);
    MarkChangedSince(before);
}

engine::Rect RectTransform::ParentRect() const
{
    const Transform* parent = Parent();
    if (const RectTransform* rectParent = parent != nullptr ? parent->AsRectTransform() : nullptr)
        return rectParent->Rect();
    return {};
}

Vector2 RectTransform::AnchorReference(const engine::Rect& parentRect) const
{
    // Separated anchors are blended by the pivot: 0.25 and 0.75 with pivot 0.5 refer to the
    // parent's middle.
    const Vector2 fraction = m_AnchorMin + Vector2::Scale(m_AnchorMax - m_AnchorMin, m_Pivot);
    return parentRect.Min() + Vector2::Scale(parentRect.Size(), fraction);
}

engine::Rect RectTransform::Rect() const
{
    return RectIn(ParentRect());
}

engine::Rect RectTransform::RectIn(const engine::Rect& parentRect) const
{
    // A negative size delta insets a stretched rectangle: parent width 400, anchors spanning 0.5
    // and delta -20 give 180.
    const Vector2 size = Vector2::Scale(parentRect.Size(), m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const Values before = CurrentValues();
    const int index = axis == Axis::Horizontal ? 0 : 1;
    Vector2 parentSize = ParentRect().Size();
    Vector2 span = m_AnchorMax - m_AnchorMin;
    // Inverts the size formula in RectIn. For a wanted 250 with parent width 400 and span 0.5, the
    // delta becomes 50.
    AxisOf(m_SizeDelta, index) = size - AxisOf(parentSize, index) * AxisOf(span, index);
    MarkChangedSince(before);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const Values before = CurrentValues();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    AxisOf(m_AnchorMin, axis) = anchor;
    AxisOf(m_AnchorMax, axis) = anchor;
    AxisOf(m_SizeDelta, axis) = size;
    const float pivot = AxisOf(m_Pivot, axis);
    // The position locates the pivot, not the edge. From the right with inset 10, size 100 and
    // pivot 0.5 it is -60, putting the right edge at -10.
    AxisOf(m_AnchoredPosition, axis) = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    MarkChangedSince(before);
}

Vector3 RectTransform::LocalPosition() const
{
    return LocalPositionIn(ParentRect());
}

Vector3 RectTransform::LocalPositionIn(const engine::Rect& parentRect) const
{
    const Vector2 position = AnchorReference(parentRect) + m_AnchoredPosition;
    return {position.x, position.y, m_LocalPosition.z};
}

void RectTransform::SetLocalPosition(Vector3 position)
{
    const Values before = CurrentValues();
    // Subtracting the anchor reference makes LocalPosition() return the requested position while
    // the anchors stay put.
    m_AnchoredPosition = Vector2{position.x, position.y} - AnchorReference(ParentRect());
    m_LocalPosition.z = position.z;
    MarkChangedSince(before);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const engine::Rect rect = Rect();
    return {Vector3{rect.XMin(), rect.YMin(), 0.0f}, Vector3{rect.XMin(), rect.YMax(), 0.0f},
            Vector3{rect.XMax(), rect.YMax(), 0.0f}, Vector3{rect.XMax(), rect.YMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    const Matrix4x4 toWorld = LocalToWorldMatrix();
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners)
        corner = toWorld.MultiplyPoint(corner);
    return corners;
}

} // namespace engine
