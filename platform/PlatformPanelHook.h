#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/IUIPanelHook.h"

#include <map>

class UIViewBase;
class UserMgr;

// What the platform services add to every panel: the player manager and the payment gate for
// the panel base's buy and ad buttons, and the no-ad icons. Installed once at start-up with
// UIBasePanel::AddHook.
class PlatformPanelHook : public IUIPanelHook
{
public:
    // Fills _userMgr and payMgr when the context holds them; the payment gate is also the
    // panel's ad gate.
    void InjectMembers(UIBasePanel& panel, Injection::Injector& injector) override;
    // Swaps the panel's ad icons now when the player owns skip-all-ads, and again whenever the
    // item is bought while the panel lives.
    void InitSkillAd(UIBasePanel& panel) override;
    void Dispose(UIBasePanel& panel) override;

    // The no-ad icon (sprite id spriteId of the Icon atlas) on every SkipAdIconComp under the
    // view, inactive ones included, when the player owns skip-all-ads; how many were swapped.
    static int SwapAdIcons(UIViewBase* view, const UserMgr* userMgr, int spriteId);

private:
    std::map<const UIBasePanel*, engine::Connection> m_SkipAllAd;
};
