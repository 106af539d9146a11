#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <array>

namespace engine
{

// A Transform laid out against its parent's rectangle (when the parent has a RectTransform;
// against a zero-sized rectangle at the parent's origin otherwise). The rectangle is given by
// anchors (fractions of the parent rectangle), a pivot (fraction of its own rectangle), the
// anchored position (pivot relative to the anchor reference point) and the size delta (size
// beyond the anchors' span). The local x and y position follow from these; z is kept as is.
class RectTransform : public Transform
{
public:
    enum class Axis
    {
        Horizontal,
        Vertical
    };
    enum class Edge
    {
        Left,
        Right,
        Top,
        Bottom
    };

    Vector2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 value) { SetField(m_AnchorMin, value); }
    Vector2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 value) { SetField(m_AnchorMax, value); }
    Vector2 Pivot() const { return m_Pivot; }
    // Keeps the anchored position, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 value) { SetField(m_Pivot, value); }
    Vector2 AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 value) { SetField(m_AnchoredPosition, value); }
    Vector3 AnchoredPosition3D() const
    {
        return {m_AnchoredPosition.x, m_AnchoredPosition.y, m_LocalPosition.z};
    }
    void SetAnchoredPosition3D(Vector3 value);
    Vector2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 value) { SetField(m_SizeDelta, value); }
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in local space, the pivot at the origin.
    engine::Rect Rect() const;
    // The same worked out from the parent's rectangle, when a walk down the tree has it already.
    engine::Rect RectIn(const engine::Rect& parentRect) const;
    Vector3 LocalPositionIn(const engine::Rect& parentRect) const;

    RectTransform* AsRectTransform() override { return this; }
    const RectTransform* AsRectTransform() const override { return this; }
    // Makes the size along one axis exactly `size` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge at an inset, with a size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

private:
    // Every value the rectangle follows from, to tell whether a setter changed any.
    struct Values
    {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        float z = 0.0f;
        friend bool operator==(const Values&, const Values&) = default;
    };
    Values CurrentValues() const
    {
        return {m_AnchorMin, m_AnchorMax, m_Pivot, m_AnchoredPosition, m_SizeDelta, m_LocalPosition.z};
    }
    void MarkChangedSince(const Values& before) const
    {
        if (!(CurrentValues() == before)) MarkChanged();
    }
    void SetField(Vector2& field, Vector2 value)
    {
        if (field == value) return;
        field = value;
        MarkChanged();
    }

    // The parent's rectangle in the parent's local space (zero-sized when not a RectTransform).
    engine::Rect ParentRect() const;
    Vector2 AnchorReference(const engine::Rect& parentRect) const;

    Vector2 m_AnchorMin = Vector2::Half();
    Vector2 m_AnchorMax = Vector2::Half();
    Vector2 m_Pivot = Vector2::Half();
    Vector2 m_AnchoredPosition;
    Vector2 m_SizeDelta = {100.0f, 100.0f};
};

} // namespace engine
