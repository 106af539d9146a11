#include "liveops/gift/GiftPanelHook.h"

#include "core/injection/Injector.h"
#include "liveops/gift/GiftMgr.h"
#include "ui/panels/UIBasePanel.h"

#include <typeinfo>

void GiftPanelHook::InjectMembers(UIBasePanel& panel, Injection::Injector& injector)
{
    // Panels made before the gift packs loaded simply have none.
    if (!injector.GetContext().Contains(typeid(GiftMgr))) return;
    injector.Member(panel._giftMgr);
    panel.giftGate = panel._giftMgr;
}
