#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"

namespace engine
{

class Graphic;
class ToggleGroup;

// An on/off switch. A click flips it (when interactable); in a group that does not allow all
// off, turning the on toggle off leaves it on (and still reports "on"). Its graphic (the
// checkmark) shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler
{
public:
    enum class ToggleTransition
    {
        None,
        Fade
    };

    ~Toggle() override;

    bool IsOn() const { return m_IsOn; }
    // Sets the value and reports a change to the value listeners.
    void SetIsOn(bool value) { Set(value, true); }
    // Sets the value without telling anyone (the group still keeps one on).
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ListenerList<bool>& OnValueChanged() { return m_OnValueChanged; }

    ToggleGroup* Group() const { return m_Group.Get(); }
    void SetGroup(ToggleGroup* group);

    Graphic* GraphicOn() const { return m_Graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleTransition GetToggleTransition() const { return m_ToggleTransition; }
    void SetToggleTransition(ToggleTransition transition) { m_ToggleTransition = transition; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // What a click does: flip the value when active and interactable.
    void InternalToggle();

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(ToggleGroup* group, bool setMember);
    void PlayEffect();

    bool m_IsOn = false;
    ListenerList<bool> m_OnValueChanged;
    Handle<ToggleGroup> m_Group;
    bool m_Registered = false;
    Handle<Graphic> m_Graphic;
    ToggleTransition m_ToggleTransition = ToggleTransition::Fade;
};

} // namespace engine
