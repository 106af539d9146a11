/*
 * Maps pointer positions to a clamped value and draws that value through the anchors of a fill and
 * a handle. A press or drag runs UpdateDrag, SetNormalizedValue and SetValue into Set, which
 * clamps, stores, redraws and then tells the listeners. Changes of range or rounding push the
 * stored value through Set again. Fill and handle are looked up through their handles at each use,
 * so either may be absent.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine
{

void Slider::SetMinValue(float value)
{
    if (m_Min == value) return;
    m_Min = value;
    Set(m_Value, true);
    // Set returns early when the value still fits, yet its place in the range has moved: 5 goes
    // from 0.5 to 0.25 when the maximum rises from 10 to 20. So the visuals are refreshed here as
    // well.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value)
{
    if (m_Max == value) return;
    m_Max = value;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value)
{
    if (m_WholeNumbers == value) return;
    m_WholeNumbers = value;
    Set(m_Value, true);
    UpdateVisuals();
}

float Slider::ClampValue(float value) const
{
    // NaN compares unequal even to itself, so once stored it would make every later Set look like
    // a change.
    if (std::isnan(value)) value = m_Min;
    // The limits are ordered first because the minimum may be larger than the maximum.
    const float low = std::fmin(m_Min, m_Max);
    const float high = std::fmax(m_Min, m_Max);
    float clamped = MathF::Clamp(value, low, high);
    if (m_WholeNumbers) clamped = std::round(clamped);
    return clamped;
}

float Slider::Value() const
{
    return m_WholeNumbers ? std::round(m_Value) : m_Value;
}

float Slider::NormalizedValue() const
{
    // An empty range would divide by zero below, so it counts as position 0.
    if (MathF::Approximately(m_Min, m_Max)) return 0.0f;
    // A range that runs backwards works too, as the signs cancel: from 10 to 0, the value 7.5
    // gives -2.5 / -10 = 0.25.
    return MathF::Clamp01((Value() - m_Min) / (m_Max - m_Min));
}

void Slider::SetNormalizedValue(float value)
{
    SetValue(m_Min + (m_Max - m_Min) * MathF::Clamp01(value));
}

void Slider::Set(float value, bool sendCallback)
{
    const float clamped = ClampValue(value);
    // Also ends the recursion when a listener writes the same value back.
    if (m_Value == clamped) return;
    m_Value = clamped;
    UpdateVisuals();
    // Listeners run last, so one that reads the slider or sets it again finds the new value
    // already stored and drawn.
    if (sendCallback) m_OnValueChanged.Invoke(m_Value);
}

void Slider::SetDirection(Direction direction)
{
    m_Direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect)
{
    m_FillRect = Handle<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    m_HandleRect = Handle<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // Brings the stored value into range without telling listeners; the call below draws even when
    // nothing changed.
    Set(m_Value, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const float normalized = NormalizedValue();
    const int axis = Axis();
    // Replaces the anchor coordinate along the slider's axis and keeps the other one as it was
    // laid out.
    auto setAxis = [axis](Vector2 v, float value)
    {
        if (axis == 0)
            v.x = value;
        else
            v.y = value;
        return v;
    };
    if (RectTransform* fill = m_FillRect.Get())
    {
        Image* image = fill->GetGameObject()->GetComponent<Image>();
        if (image != nullptr && image->Type() == ImageType::Filled)
        {
            image->SetFillAmount(normalized);
            // A filled image is cut by its fill amount, so its anchors span the whole parent;
            // narrowing them too would apply the value twice.
            fill->SetAnchorMin(Vector2::Zero());
            fill->SetAnchorMax(Vector2::One());
        }
        else if (Reversed())
        {
            // The fill grows from the far end: 0.25 gives anchors from 0.75 to 1.
            fill->SetAnchorMin(setAxis(fill->AnchorMin(), 1.0f - normalized));
            fill->SetAnchorMax(setAxis(fill->AnchorMax(), 1.0f));
        }
        else
        {
            fill->SetAnchorMin(setAxis(fill->AnchorMin(), 0.0f));
            fill->SetAnchorMax(setAxis(fill->AnchorMax(), normalized));
        }
    }
    if (RectTransform* handle = m_HandleRect.Get())
    {
        const float at = Reversed() ? 1.0f - normalized : normalized;
        handle->SetAnchorMin(setAxis(handle->AnchorMin(), at));
        handle->SetAnchorMax(setAxis(handle->AnchorMax(), at));
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera)
{
    // The area the value runs along: the handle's parent, else the fill's parent.
    RectTransform* area = nullptr;
    if (RectTransform* handle = m_HandleRect.Get();
        handle != nullptr && handle->GetGameObject()->Parent() != nullptr)
        area = handle->GetGameObject()->Parent()->GetRectTransform();
    else if (RectTransform* fill = m_FillRect.Get();
             fill != nullptr && fill->GetGameObject()->Parent() != nullptr)
        area = fill->GetGameObject()->Parent()->GetRectTransform();
    if (area == nullptr) return;
    const engine::Rect rect = area->Rect();
    const float size = Axis() == 0 ? rect.width : rect.height;
    if (size <= 0.0f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position, camera, local))
        return;
    // Measured from the rectangle's own edge, since its local x need not start at 0: with x = -100
    // and width 200, a local x of -50 gives 0.25, or 0.75 when reversed.
    const float along = Axis() == 0 ? (local.x - rect.x) / rect.width : (local.y - rect.y) / rect.height;
    const float value = MathF::Clamp01(along);
    SetNormalizedValue(Reversed() ? 1.0f - value : value);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData, eventData.PressEventCamera());
}

void Slider::OnDrag(PointerEventData& eventData)
{
    if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData, eventData.PressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData)
{
    eventData.useDragThreshold = false;
}

} // namespace engine
