#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"

namespace engine
{

class Camera;
class RectTransform;

// A value between a minimum and a maximum, shown by a fill rectangle (its anchors, or the
// fill amount when the fill is a filled image) and a handle; dragging along it sets the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler
{
public:
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom
    };

    float MinValue() const { return m_Min; }
    void SetMinValue(float value);
    float MaxValue() const { return m_Max; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool value);
    float Value() const;
    // Clamped to the range (and rounded with whole numbers); tells the listeners on a change.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    ListenerList<float>& OnValueChanged() { return m_OnValueChanged; }

    Direction GetDirection() const { return m_Direction; }
    void SetDirection(Direction direction);
    RectTransform* FillRect() const { return m_FillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return m_HandleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool sendCallback);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData, const Camera* camera);
    int Axis() const
    {
        return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const
    {
        return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    }

    float m_Min = 0.0f;
    float m_Max = 1.0f;
    bool m_WholeNumbers = false;
    float m_Value = 0.0f;
    ListenerList<float> m_OnValueChanged;
    Direction m_Direction = Direction::LeftToRight;
    Handle<RectTransform> m_FillRect;
    Handle<RectTransform> m_HandleRect;
};

} // namespace engine
