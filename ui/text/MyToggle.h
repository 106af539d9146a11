#pragma once

#include "engine/core/Action.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Toggle.h"

#include <cstdint>

// A tab: a toggle that punches its scale when tapped and tells OnClickEvent.
class MyToggle : public engine::Toggle
{
public:
    static constexpr float PunchSeconds = 0.2f;

    engine::Action<MyToggle*> OnClickEvent;
    // Template setting: the page this tab shows.
    std::int32_t Index = 0;
    // Nothing reads it.
    std::int32_t DefaultAudio = 0;

    void Awake() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    static void Register();

private:
    engine::Vector3 m_OwnScale = engine::Vector3::One();
    engine::TweenHandle m_Punch;
};
