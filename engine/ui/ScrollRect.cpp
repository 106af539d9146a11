/*
 * Scrolls a content rectangle inside a view by changing its anchored position. Pointer events
 * record a drag and move the content along with the pointer; LateUpdate springs back, glides or
 * clamps while no drag is on, measures the velocity during one, and reports changes. Both use view
 * and content bounds kept in the view's local space, which must be refreshed after a move before
 * CalculateOffset or the change test reads them. m_HasPrev tells whether there is a snapshot of an
 * earlier frame to compare with.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

// Axis 0 is x, other values are y. The const overload below returns a copy, so it also takes
// temporaries such as the difference of two vectors.
float& At(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

float At(const Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

// A critically damped approach of `target` in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // Keeps the division below finite when smoothTime is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    // From 0 toward 10 at rest, with smoothTime 0.1 and deltaTime 0.02: omega is 20, x 0.4, decay
    // about 0.67 and temp -4, so velocity becomes about 54 and output about 0.62.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step went past the target, from whichever side it came; it then ends on the
    // target with no velocity left.
    if ((target - current > 0.0f) == (output > target))
    {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

} // namespace

// Without the old snapshot the next LateUpdate only takes a new baseline: listeners hear of no
// move, and no velocity is measured between two different contents.
void ScrollRect::SetContent(RectTransform* content)
{
    m_Content = Handle<RectTransform>(content);
    m_HasPrev = false;
}

void ScrollRect::SetViewport(RectTransform* viewport)
{
    m_Viewport = Handle<RectTransform>(viewport);
    m_HasPrev = false;
}

RectTransform* ScrollRect::ViewRect() const
{
    if (RectTransform* viewport = m_Viewport.Get()) return viewport;
    return GetRectTransform();
}

void ScrollRect::ComputeBounds(Vector2& viewMin, Vector2& viewMax, Vector2& contentMin,
                               Vector2& contentMax) const
{
    const RectTransform* view = ViewRect();
    const RectTransform* content = m_Content.Get();
    // Cleared first, so a missing view or content gives zero bounds.
    viewMin = viewMax = contentMin = contentMax = {};
    if (view == nullptr) return;
    const engine::Rect viewRect = view->Rect();
    viewMin = viewRect.Min();
    viewMax = viewRect.Max();
    if (content == nullptr) return;
    // The corners go through world space into the view's space and are boxed there, so rotated
    // content counts with its enclosing box.
    const Matrix4x4 toView = view->WorldToLocalMatrix() * content->LocalToWorldMatrix();
    bool first = true;
    for (const Vector3& corner : content->GetLocalCorners())
    {
        const Vector2 p = toView.MultiplyPoint(corner).XY();
        if (first)
        {
            contentMin = contentMax = p;
            first = false;
            continue;
        }
        contentMin = {std::min(contentMin.x, p.x), std::min(contentMin.y, p.y)};
        contentMax = {std::max(contentMax.x, p.x), std::max(contentMax.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, around its pivot.
    const Vector2 viewSize = viewMax - viewMin;
    Vector2 size = contentMax - contentMin;
    Vector2 center = (contentMin + contentMax) * 0.5f;
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis)
    {
        const float excess = At(viewSize, axis) - At(size, axis);
        if (excess > 0.0f)
        {
            // With a view from 0 to 100, content from 40 to 100 and pivot 1, the excess is 40 and
            // the centre moves from 70 to 50: the bounds become 0 to 100, grown only on the side
            // away from the pivot.
            At(center, axis) -= excess * (At(pivot, axis) - 0.5f);
            At(size, axis) = At(viewSize, axis);
        }
    }
    contentMin = center - size * 0.5f;
    contentMax = center + size * 0.5f;
}

void ScrollRect::UpdateBounds()
{
    ComputeBounds(m_ViewMin, m_ViewMax, m_ContentMin, m_ContentMax);
}

// The shift that brings the content's edges back to the view's once it has moved by delta; zero on
// a locked axis or where no gap opens. With a view from 0 to 100 and content from 10 to 210, x is
// -10. ComputeBounds has padded small content to the view's size, so testing one edge after the
// other is enough.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (m_MovementType == MovementType::Unrestricted) return offset;
    Vector2 min = m_ContentMin;
    Vector2 max = m_ContentMax;
    if (m_Horizontal)
    {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > m_ViewMin.x)
            offset.x = m_ViewMin.x - min.x;
        else if (max.x < m_ViewMax.x)
            offset.x = m_ViewMax.x - max.x;
    }
    if (m_Vertical)
    {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < m_ViewMax.y)
            offset.y = m_ViewMax.y - max.y;
        else if (min.y > m_ViewMin.y)
            offset.y = m_ViewMin.y - min.y;
    }
    return offset;
}

// Shrinks an overshoot so that it nears the view's size without reaching it: 100 past the edge of
// a 100 wide view gives (1 - 1 / 1.55) * 100, about 35. The sign is kept.
float ScrollRect::RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f) return 0.0f;
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize * sign;
}

// A locked axis keeps its present value. The bounds are refreshed with the move, so the change
// test in LateUpdate sees the new ones.
void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* content = m_Content.Get();
    if (content == nullptr) return;
    const Vector2 current = content->AnchoredPosition();
    if (!m_Horizontal) position.x = current.x;
    if (!m_Vertical) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

// Works on local bounds, so the answer is current between frames and the stored bounds stay as
// they are. A view from 0 to 100 over content from -50 to 250 gives 50 / 200 = 0.25; content
// pulled past an edge gives values outside 0 to 1.
float ScrollRect::HorizontalNormalizedPosition() const
{
    Vector2 viewMin, viewMax, contentMin, contentMax;
    ComputeBounds(viewMin, viewMax, contentMin, contentMax);
    const float contentSize = contentMax.x - contentMin.x;
    const float viewSize = viewMax.x - viewMin.x;
    // With nothing to scroll the division below would be by zero or less, so the answer is just
    // one end or the other.
    if (contentSize <= viewSize || MathF::Approximately(contentSize, viewSize))
        return viewMin.x > contentMin.x ? 1.0f : 0.0f;
    return (viewMin.x - contentMin.x) / (contentSize - viewSize);
}

float ScrollRect::VerticalNormalizedPosition() const
{
    Vector2 viewMin, viewMax, contentMin, contentMax;
    ComputeBounds(viewMin, viewMax, contentMin, contentMax);
    const float contentSize = contentMax.y - contentMin.y;
    const float viewSize = viewMax.y - viewMin.y;
    if (contentSize <= viewSize || MathF::Approximately(contentSize, viewSize))
        return viewMin.y > contentMin.y ? 1.0f : 0.0f;
    return (viewMin.y - contentMin.y) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// The reverse of the getters: for 0.25 with a view from 0 to 100 and content 300 long, 200 are
// hidden, the content's minimum belongs at -50, and the anchored position moves by what is
// missing. The value is not clamped, and the axis switches are not consulted.
void ScrollRect::SetNormalizedPosition(float value, int axis)
{
    RectTransform* content = m_Content.Get();
    if (content == nullptr || std::isnan(value)) return;
    UpdateBounds();
    const float hidden = At(m_ContentMax - m_ContentMin, axis) - At(m_ViewMax - m_ViewMin, axis);
    const float contentMinTarget = At(m_ViewMin, axis) - value * hidden;
    Vector2 anchored = content->AnchoredPosition();
    const float target = At(anchored, axis) + contentMinTarget - At(m_ContentMin, axis);
    if (std::fabs(At(anchored, axis) - target) > 0.01f)
    {
        At(anchored, axis) = target;
        content->SetAnchoredPosition(anchored);
        // Otherwise inertia would carry the content away from the place just set.
        At(m_Velocity, axis) = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData)
{
    if (eventData.button != InputButton::Left) return;
    // A press stops gliding content even when no drag follows.
    m_Velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (eventData.button != InputButton::Left || !IsActive() || m_Content.Get() == nullptr) return;
    UpdateBounds();
    m_PointerStartLocalCursor = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        ViewRect(), eventData.position, eventData.PressEventCamera(), m_PointerStartLocalCursor);
    // Together with the cursor above this is the origin that OnDrag measures from.
    m_ContentStartPosition = m_Content->AnchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    RectTransform* content = m_Content.Get();
    if (!m_Dragging || eventData.button != InputButton::Left || !IsActive() || content == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position,
                                                                  eventData.PressEventCamera(), local))
        return;
    UpdateBounds();
    // Counted from the start of the drag and not from the last event, so rounding does not add up
    // and the content meets the pointer again after an overshoot.
    Vector2 position = m_ContentStartPosition + (local - m_PointerStartLocalCursor);
    // The stored bounds belong to the present position, so the offset is asked for the difference
    // only.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (m_MovementType == MovementType::Elastic)
    {
        // The offset has put the content on the edge; this lets it out again by the damped amount.
        // Pulled 100 too far right in a 100 wide view, offset is -100 and the content ends about
        // 35 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, m_ViewMax.x - m_ViewMin.x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, m_ViewMax.y - m_ViewMin.y);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is kept, and LateUpdate glides on with it.
void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    if (eventData.button != InputButton::Left) return;
    m_Dragging = false;
}

void ScrollRect::OnEnable()
{
    m_HasPrev = false;
}

void ScrollRect::OnDisable()
{
    m_Dragging = false;
    m_Velocity = {};
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = m_Content.Get();
    if (content == nullptr) return;
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // The velocity measurement below divides by dt.
    if (dt > 0.0f)
    {
        if (!m_Dragging && (offset != Vector2{} || m_Velocity != Vector2{}))
        {
            Vector2 position = content->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis)
            {
                // The spring comes before inertia on an overstretched axis and takes over the
                // velocity the content arrived with.
                if (m_MovementType == MovementType::Elastic && At(offset, axis) != 0.0f)
                {
                    float speed = At(m_Velocity, axis);
                    At(position, axis) = SmoothDamp(At(content->AnchoredPosition(), axis),
                                                    At(content->AnchoredPosition(), axis) + At(offset, axis),
                                                    speed, m_Elasticity, dt);
                    if (std::fabs(speed) < 1.0f) speed = 0.0f;
                    At(m_Velocity, axis) = speed;
                }
                else if (m_Inertia)
                {
                    // The power makes the slowdown independent of the frame rate: at a rate of
                    // 0.135, a velocity of 1000 falls to about 367 in half a second, in however
                    // many frames.
                    At(m_Velocity, axis) *= std::pow(m_DecelerationRate, dt);
                    if (std::fabs(At(m_Velocity, axis)) < 1.0f) At(m_Velocity, axis) = 0.0f;
                    At(position, axis) += At(m_Velocity, axis) * dt;
                }
                else
                    At(m_Velocity, axis) = 0.0f;
            }
            if (m_MovementType == MovementType::Clamped)
            {
                // Tested on the planned position, so the content stops at the edge in this same
                // frame.
                offset = CalculateOffset(position - content->AnchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (m_Dragging && m_Inertia && m_HasPrev)
        {
            const Vector2 measured = (content->AnchoredPosition() - m_PrevPosition) / dt;
            // Goes only part of the way to the measured value, 20% at a dt of 0.02. This evens out
            // jerky input, and holding the pointer still wears the velocity down before release.
            m_Velocity = Vector2::Lerp(m_Velocity, measured, dt * 10.0f);
        }
    }
    // The bounds are compared too, so a resized content or view counts as a move.
    const bool moved = !m_HasPrev || !(m_PrevPosition == content->AnchoredPosition()) ||
                       !(m_PrevContentMin == m_ContentMin) || !(m_PrevContentMax == m_ContentMax) ||
                       !(m_PrevViewMin == m_ViewMin) || !(m_PrevViewMax == m_ViewMax);
    const bool first = !m_HasPrev;
    // Stored before the callbacks, so a move made by a listener differs from the snapshot and is
    // reported in the next frame.
    m_PrevPosition = content->AnchoredPosition();
    m_PrevContentMin = m_ContentMin;
    m_PrevContentMax = m_ContentMax;
    m_PrevViewMin = m_ViewMin;
    m_PrevViewMax = m_ViewMax;
    m_HasPrev = true;
    if (moved)
    {
        OnContentMoved();
        if (!first) m_OnValueChanged.Invoke(NormalizedPosition());
    }
}

} // namespace engine
