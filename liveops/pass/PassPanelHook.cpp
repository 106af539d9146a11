#include "liveops/pass/PassPanelHook.h"

#include "core/injection/Injector.h"
#include "liveops/pass/PassMgr.h"
#include "ui/panels/UIBasePanel.h"

#include <typeinfo>

void PassPanelHook::InjectMembers(UIBasePanel& panel, Injection::Injector& injector)
{
    // Panels made before the pass loaded simply have none.
    if (!injector.GetContext().Contains(typeid(PassMgr))) return;
    PassMgr* passMgr = nullptr;
    injector.Member(passMgr);
    panel.passGate = passMgr;
}
