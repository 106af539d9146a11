#pragma once

#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace engine
{

class Toggle;

// Keeps at most one of its toggles on (exactly one unless switching all off is allowed).
class ToggleGroup : public UIBehaviour
{
public:
    ~ToggleGroup() override;

    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool value) { m_AllowSwitchOff = value; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle off (telling their listeners when sendCallback).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // With switching off not allowed and none on, turns the first toggle on.
    void EnsureValidState();
    const std::vector<Toggle*>& Toggles() const { return m_Toggles; }

    void Start() override { EnsureValidState(); }

private:
    bool m_AllowSwitchOff = false;
    std::vector<Toggle*> m_Toggles;
};

} // namespace engine
