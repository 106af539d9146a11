#pragma once

#include "engine/core/Signal.h"
#include "engine/input/PointerEventData.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"

#include <cstdint>

namespace engine
{
class RectTransform;
}

// Every button of the game: a click cooldown against double taps, a pop of its scale when
// tapped, its sound sent as PlayBtnAudioEvent, and an optional repeat while it is held.
class UIButton : public engine::Button
{
public:
    // Each click and the end of a long press: (button, true on the repeats of a long press and
    // on every click of a button without IsLongPress).
    engine::Signal<UIButton, UIButton*, bool> OnClickRefreshDataNotify;
    engine::Signal<UIButton, UIButton*> OnClickNotify;
    // A long press that repeated was released.
    engine::Signal<UIButton, UIButton*> OnLongClickEndNotify;
    // Free number for the owner (the index in a button group).
    std::int32_t ID = 0;
    bool ShowTween = true;
    // Seconds of the click cooldown, and the hold time before repeating starts.
    float ClickIntervalTime = 0.1f;
    // The button's own sound id; 0 for the shared one.
    std::int32_t DefaultAudio = 0;
    engine::RectTransform* RectTransform = nullptr;
    bool canClick = true;
    float passTime = 0.0f;
    bool IsLongPress = false;
    std::int32_t ClickCountOneSecond = 8;
    float longPressIntervalTime = 0.125f;
    float longPressPassedTime = 0.0f;
    bool pressing = false;
    bool startPressing = false;
    float startPressingTime = 0.0f;
    // A copy of the press: the event system's own data may be gone by the time a repeat fires.
    engine::PointerEventData curData;
    bool pressingExecuted = false;
    engine::TweenHandle scaleTweener;

    // The shared button sound; a tap on a button with its own sound makes that the shared one.
    static inline std::int32_t btnAudioId = 5402;

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void Update() override;
    void OnDisable() override;

    // Plays the button's sound. (It hides the engine button's OnClick(): its click listeners
    // are ClickListeners().)
    virtual void OnClick();
    engine::ListenerList<>& ClickListeners() { return engine::Button::OnClick(); }
    // The click listener that raises the notifications.
    void OnSelfClick();

private:
    void PlayPop();
    // The long press counts in fixed steps, run from Update only while a press is held: every
    // button of every screen listed for the runtime's fixed steps cost each of them (a dozen a
    // frame on the fast-forward) to do nothing.
    void StepLongPress();
    void FixedStep(float step);

    // Scaled time of the press not yet taken as whole fixed steps.
    double m_FixedCarry = 0.0;
};
