#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/UIBehaviour.h"

namespace engine
{

class RectTransform;

// A content rectangle moved inside a viewport by dragging, with inertia after release and an
// elastic (or clamped) return when it is pulled past its edges. Normalized positions run 0 to
// 1: horizontal 0 shows the content's left edge, vertical 0 its bottom edge. The viewport (its
// own rectangle when none is set) clips nothing by itself: give it a RectMask2D or a Mask.
// Position changes are reported once per frame, after the movement of that frame.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler
{
public:
    enum class MovementType
    {
        Unrestricted,
        Elastic,
        Clamped
    };

    RectTransform* Content() const { return m_Content.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* Viewport() const { return m_Viewport.Get(); }
    void SetViewport(RectTransform* viewport);
    // The viewport, or the scroll view's own rectangle.
    RectTransform* ViewRect() const;

    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool value) { m_Horizontal = value; }
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool value) { m_Vertical = value; }
    MovementType GetMovementType() const { return m_MovementType; }
    void SetMovementType(MovementType type) { m_MovementType = type; }
    float Elasticity() const { return m_Elasticity; }
    void SetElasticity(float value) { m_Elasticity = value; }
    bool Inertia() const { return m_Inertia; }
    void SetInertia(bool value) { m_Inertia = value; }
    // The share of velocity kept after one second.
    float DecelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float value) { m_DecelerationRate = value; }

    // Content units per second.
    Vector2 Velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 velocity) { m_Velocity = velocity; }
    void StopMovement() { m_Velocity = {}; }
    bool IsDragging() const { return m_Dragging; }

    Vector2 NormalizedPosition() const
    {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // Raised with the normalized position when the content moved (once per frame at most).
    ListenerList<Vector2>& OnValueChanged() { return m_OnValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Moves the content (only along the allowed axes).
    virtual void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    // Content and view bounds in the view's local space (min and max corners).
    void UpdateBounds();
    Vector2 ContentMin() const { return m_ContentMin; }
    Vector2 ContentMax() const { return m_ContentMax; }
    Vector2 ViewMin() const { return m_ViewMin; }
    Vector2 ViewMax() const { return m_ViewMax; }
    // Called after the content moved in a frame, before listeners hear of it.
    virtual void OnContentMoved() {}

private:
    Vector2 CalculateOffset(Vector2 delta) const;
    static float RubberDelta(float overStretching, float viewSize);
    void ComputeBounds(Vector2& viewMin, Vector2& viewMax, Vector2& contentMin, Vector2& contentMax) const;

    Handle<RectTransform> m_Content;
    Handle<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    ListenerList<Vector2> m_OnValueChanged;

    Vector2 m_Velocity;
    bool m_Dragging = false;
    Vector2 m_PointerStartLocalCursor;
    Vector2 m_ContentStartPosition;
    Vector2 m_ViewMin;
    Vector2 m_ViewMax;
    Vector2 m_ContentMin;
    Vector2 m_ContentMax;
    Vector2 m_PrevPosition;
    Vector2 m_PrevContentMin;
    Vector2 m_PrevContentMax;
    Vector2 m_PrevViewMin;
    Vector2 m_PrevViewMax;
    bool m_HasPrev = false;
};

} // namespace engine
