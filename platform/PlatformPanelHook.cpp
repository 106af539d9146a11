/*
 * Fills a panel's player and payment members from the injector, then keeps its ad icons in step
 * with the skip-all-ads item. InitSkillAd reads the _userMgr that InjectMembers sets, so injection
 * has to come first. The connection it makes is stored in m_SkipAllAd under the panel's address
 * and stays there until Dispose erases it.
 */
#include "platform/PlatformPanelHook.h"

#include "core/injection/Injector.h"
#include "engine/core/GameObject.h"
#include "platform/PayMgr.h"
#include "platform/SkipAdIconComp.h"
#include "player/UserMgr.h"
#include "ui/panels/UIBasePanel.h"

#include <typeinfo>
#include <vector>

void PlatformPanelHook::InjectMembers(UIBasePanel& panel, Injection::Injector& injector)
{
    // Panels made before the player data loaded (the loading screens) simply have none.
    if (injector.GetContext().Contains(typeid(UserMgr))) injector.Member(panel._userMgr);
    if (injector.GetContext().Contains(typeid(PayMgr)))
    {
        injector.Member(panel.payMgr);
        panel.adGate = panel.payMgr;
    }
}

void PlatformPanelHook::InitSkillAd(UIBasePanel& panel)
{
    UserMgr* userMgr = panel._userMgr;
    const int spriteId = panel.skipAdIconId;
    SwapAdIcons(panel.LiveView(), userMgr, spriteId);
    if (userMgr == nullptr) return;
    // Holds the view by handle, not the panel: a panel destroyed without Dispose leaves nothing
    // behind that could be called.
    const engine::Handle<UIViewBase> view(panel.LiveView());
    // Assigning through the key replaces a connection already stored for this panel, so a repeated
    // call still leaves one entry.
    m_SkipAllAd[&panel] = userMgr->OnSkipAllAdEvent.Connect([view, userMgr, spriteId]
                                                            { SwapAdIcons(view.Get(), userMgr, spriteId); });
}

void PlatformPanelHook::Dispose(UIBasePanel& panel)
{
    m_SkipAllAd.erase(&panel);
}

int PlatformPanelHook::SwapAdIcons(UIViewBase* view, const UserMgr* userMgr, int spriteId)
{
    if (userMgr == nullptr || !userMgr->SkipAllAd() || view == nullptr) return 0;
    const std::vector<SkipAdIconComp*> icons =
        view->GetGameObject()->GetComponentsInChildren<SkipAdIconComp>(true);
    if (icons.empty()) return 0;
    // Asked for only once an icon has been found; the one sprite is then shared by all of them.
    const auto sprite = view->GetSprite(spriteId, GameEnum::AtlasType::Icon);
    if (!sprite) return 0;
    for (SkipAdIconComp* icon : icons)
        icon->SetNoAdIcon(sprite);
    return static_cast<int>(icons.size());
}
