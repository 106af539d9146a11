/*
 * Adds a scale punch and a click event to the engine's toggle. Awake stores the resting scale, and
 * each left click runs the base toggle first, then restarts the punch, then calls OnClickEvent.
 */
#include "ui/text/MyToggle.h"

#include "core/ActionExtentions.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/ui/UIContent.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/input/PointerEventData.h"

void MyToggle::Awake()
{
    engine::Toggle::Awake();
    DefaultAudio = 5402;
    m_OwnScale = GetTransform()->LocalScale();
}

void MyToggle::OnPointerClick(engine::PointerEventData& eventData)
{
    engine::Toggle::OnPointerClick(eventData);
    if (eventData.button != engine::InputButton::Left) return;
    // A punch still running would leave the tab at its overshoot as "its own" scale.
    m_Punch.Complete();
    m_Punch.Kill();
    // The start scale is absolute, not a factor: a tab resting at 1.0 starts at 1.1 and settles
    // back within 0.2 seconds. The target is the scale stored in Awake, so repeated taps cannot
    // make it drift.
    m_Punch = engine::DoScale(GetTransform(), m_OwnScale, PunchSeconds)
                  .From(engine::Vector3(1.1f, 1.1f, 1.0f))
                  .SetEase(engine::Ease::InOutElastic);
    ActionExtentions::SafeInvoke(OnClickEvent, this);
}

void MyToggle::Register()
{
    engine::ComponentRegistry::Register<MyToggle>(
        "MyToggle",
        [](MyToggle& toggle, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            engine::UIContent::ApplyToggle(toggle, s, refs);
            toggle.Index = s.GetInt("Index", toggle.Index);
        });
}
