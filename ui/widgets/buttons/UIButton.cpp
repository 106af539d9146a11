#include "ui/widgets/buttons/UIButton.h"

#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"

namespace
{
constexpr std::int32_t DefaultClickCountOneSecond = 8;
}

void UIButton::Awake()
{
    engine::Button::Awake();
    ClickListeners().AddListener(engine::Action<>(this, &UIButton::OnSelfClick));
    RectTransform = GetGameObject()->GetRectTransform();
    if (ClickCountOneSecond <= 0)
    {
        engine::Log::Error("UIButton: ClickCountOneSecond of " + DebugName() + " must be positive, not " +
                           std::to_string(ClickCountOneSecond) + "; using 8");
        ClickCountOneSecond = DefaultClickCountOneSecond;
    }
    longPressIntervalTime = 1.0f / static_cast<float>(ClickCountOneSecond);
}

void UIButton::OnPointerDown(engine::PointerEventData& eventData)
{
    engine::Button::OnPointerDown(eventData);
    longPressPassedTime = 0.0f;
    pressingExecuted = false;
    startPressingTime = 0.0f;
    startPressing = true;
    curData = eventData;
}

void UIButton::OnPointerUp(engine::PointerEventData& eventData)
{
    engine::Button::OnPointerUp(eventData);
    if (pressing && pressingExecuted)
    {
        OnClickRefreshDataNotify.Invoke(this, false);
        OnLongClickEndNotify.Invoke(this);
    }
    pressing = false;
    startPressing = false;
    pressingExecuted = false;
}

void UIButton::OnPointerClick(engine::PointerEventData& eventData)
{
    if (!canClick) return;
    // The cooldown starts whether or not the button takes the click.
    canClick = false;
    engine::Button::OnPointerClick(eventData);
    if (!IsInteractable()) return;
    if (ShowTween) PlayPop();
    OnClick();
}

void UIButton::PlayPop()
{
    engine::Transform* transform = GetTransform();
    if (scaleTweener.IsActive())
    {
        transform->SetLocalScale(engine::Vector3::One());
        scaleTweener.Restart();
        return;
    }
    // Made once and replayed on every later tap.
    scaleTweener = engine::DoScale(transform, transform->LocalScale(), 0.3f);
    scaleTweener.From(engine::Vector3{1.1f, 1.1f, 1.0f})
        .SetAutoKill(false)
        .OnComplete([transform] { transform->SetLocalScale(engine::Vector3::One()); });
}

void UIButton::OnClick()
{
    if (DefaultAudio != 0) btnAudioId = DefaultAudio;
    LumoFrameWork::EventManager::PlayBtnAudioEvent.BroadCastEvent(btnAudioId);
}

void UIButton::OnSelfClick()
{
    OnClickRefreshDataNotify.Invoke(this, IsLongPress ? pressingExecuted : true);
    OnClickNotify.Invoke(this);
}

void UIButton::Update()
{
    StepLongPress();
    if (canClick) return;
    // Real time: the cooldown also runs while the game is paused.
    passTime += engine::Time::UnscaledDeltaTime();
    if (passTime >= ClickIntervalTime)
    {
        canClick = true;
        passTime = 0.0f;
    }
}

void UIButton::StepLongPress()
{
    const float step = engine::Time::FixedDeltaTime();
    if (!IsLongPress || (!pressing && !startPressing) || !(step > 0.0f))
    {
        m_FixedCarry = 0.0;
        return;
    }
    // As the runtime steps its fixed updates: whole steps of scaled time, the rest carried.
    constexpr double Tolerance = 1e-7;
    m_FixedCarry += engine::Time::DeltaTime();
    while (m_FixedCarry + Tolerance >= step && IsLongPress && (pressing || startPressing))
    {
        m_FixedCarry -= step;
        FixedStep(step);
    }
}

void UIButton::FixedStep(float step)
{
    if (pressing)
    {
        longPressPassedTime += step;
        if (longPressPassedTime >= longPressIntervalTime)
        {
            pressingExecuted = true;
            // The remainder carries over, so the repeats keep ClickCountOneSecond per second
            // whatever the fixed step.
            longPressPassedTime -= longPressIntervalTime;
            engine::Button::OnPointerClick(curData);
        }
    }
    else if (startPressing)
    {
        startPressingTime += step;
        if (startPressingTime > ClickIntervalTime) pressing = true;
    }
}

void UIButton::OnDisable()
{
    engine::Button::OnDisable();
    // A hidden button gets no pointer up; without this it would go on repeating when shown again.
    pressing = false;
    startPressing = false;
    pressingExecuted = false;
}
