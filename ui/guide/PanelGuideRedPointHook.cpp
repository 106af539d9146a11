/*
 * Collects a panel's guide markers and red dots from its live view and passes them to the guide
 * and red-point managers. InjectMembers has to run before the other two methods, because they skip
 * registration while the panel's manager pointers are null. A panel without a live view is left
 * untouched.
 */
#include "ui/guide/PanelGuideRedPointHook.h"

#include "core/injection/Injector.h"
#include "engine/core/GameObject.h"
#include "ui/guide/GuideCommandItem.h"
#include "ui/guide/GuideMgr.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/redpoint/RedPointSystemMgr.h"

#include <typeinfo>

void PanelGuideRedPointHook::InjectMembers(UIBasePanel& panel, Injection::Injector& injector)
{
    // Panels made before the battle made the guide (the loading screens) simply have none.
    if (injector.GetContext().Contains(typeid(GuideMgr))) injector.Member(panel.guideMgr);
    if (injector.GetContext().Contains(typeid(RedPointSystemMgr))) injector.Member(panel.redPointSystemMgr);
}

void PanelGuideRedPointHook::InitGuide(UIBasePanel& panel)
{
    UIViewBase* view = panel.LiveView();
    if (view == nullptr) return;
    panel.selfGuideCommands = view->GetGameObject()->GetComponentsInChildren<GuideCommandItem>(true);
    // The markers are stored before this check, so selfGuideCommands is filled even without a
    // guide.
    if (panel.guideMgr == nullptr) return;
    for (GuideCommandItem* item : panel.selfGuideCommands)
        panel.guideMgr->AddCommand(item);
}

void PanelGuideRedPointHook::InitRedPoint(UIBasePanel& panel)
{
    UIViewBase* view = panel.LiveView();
    if (view == nullptr) return;
    // An empty result counts as found too, so the view is searched once per panel.
    if (!panel.redPointItems)
        panel.redPointItems = view->GetGameObject()->GetComponentsInChildren<RedPointItem>(true);
    RedPointSystemMgr* redPoints = panel.redPointSystemMgr;
    if (redPoints == nullptr) return;
    for (RedPointItem* item : *panel.redPointItems)
    {
        if (item == nullptr || item->RedKey.empty()) continue;
        // Sets the dot from the key's present state before it is bound to the node.
        item->Refresh(redPoints->GeRedPointActive(item->RedKey));
        item->BindNode(*redPoints);
    }
}
