#pragma once

#include "ui/panels/IUIPanelHook.h"

// What the battle pass adds to every panel: the pass manager as the panel's pass gate behind
// UIBasePanel::PayPass. Installed once at start-up with UIBasePanel::AddHook.
class PassPanelHook : public IUIPanelHook
{
public:
    void InjectMembers(UIBasePanel& panel, Injection::Injector& injector) override;
};
