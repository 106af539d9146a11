#pragma once

// The booted game with the hub open, for one screen the hub opens: the screen's panel found on
// the panel manager by its class, and a run that can be ended and booted again on what it left.

#include "HubRestartFixture.h"

#include "ui/panels/PanelParamBase.h"
#include "ui/panels/UIManager.h"

#include <memory>
#include <utility>

namespace hub_test
{

template <class ScreenPanel> class HubScreenFixture : public HubRestartFixture
{
protected:
    static ScreenPanel* Panel() { return UI()->GetPanel<ScreenPanel>(); }
    // Open, and its opening has played out.
    static bool Shown()
    {
        ScreenPanel* panel = Panel();
        return panel != nullptr && UI()->IsOpen(panel) && !panel->IsOpening();
    }

    // Opened through the panel manager with the parameter, and closed again a second later.
    bool ClosesWhenOpenedWith(std::shared_ptr<PanelParamBase> param)
    {
        UI()->OpenPanel<ScreenPanel>(std::move(param));
        RunSeconds(1.0);
        return Panel() != nullptr && !UI()->IsOpen(Panel());
    }
};

} // namespace hub_test
