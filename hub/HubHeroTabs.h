#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Log.h"
#include "hub/HubHeroTabsView.h"
#include "hub/IHubSection.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/buttons/HoldPress.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LumoFrameWork
{
class UIManager;
}

class UIButton;
class UIViewBase;
class UnLockMgr;
class UserMgr;

// Tabs 2, 3 and 4 of the hero page: the relics (one slot per race group, the find button, the
// relic book), the sp talents (the node grid, the selected node, reset and level-up, which may
// be held) and the traits (five lockable slots, the race-set levels, reroll, the trait book and
// the race-set screen). The page's refreshers work only while the hero page is selected; the
// relic and sp red points and the points texts follow their currencies on any page.
class HubHeroTabs : public IHubSection
{
public:
    static constexpr int HeroPageIndex = 0;
    static constexpr std::int32_t RelicPointRewardId = 1004;
    static constexpr const char* RelicRedPointKey = "Game.Gloop.GloopRelicPage.Stength";
    static constexpr const char* SpRedPointKey = "Game.Gloop.GloopSpPage.Stength";
    // Talent points from which the sp red point lights.
    static constexpr double SpRedPointPoints = 5.0;

    void InjectMembers(Injection::Injector& injector) override;
    void Init(MainPanel& panel, MainPanelView& view) override;
    // The hub's page changed: the tabs refresh when the hero page is the one selected.
    void OnBottomBtnIndexIsChange() override;
    void Dispose() override;

    // Init's work, for a view of any kind: the parts under view, the selected page from
    // curBottomBtnIndex. Subscribes and runs the first refreshes; without a required service it
    // logs what is missing and does not start.
    void Bind(UIViewBase& view, std::function<int()> curBottomBtnIndex);

    // Relics.
    void RefreshRelicItems();
    void RefreshRelicCost(double now);
    void OnRelicItemClick(int id);
    void OnFindBtnClick();
    void OnBookBtnClick();
    // Talents.
    void RefreshSpInfos();
    void RefreshSp(double v);
    void OnSpInfoItemClick(int id);
    void OnStrengthBtnSpClick(UIButton* btn, bool isPressing);
    void OnResetBtnSpClick();
    // Traits.
    void RefreshTraitItems();
    void RefreshGearCost(double points);
    void RefreshCurGearCost(double cost);
    void OnTraitsItemClick(int uid);
    void OnChangeBtnTraitsClick();
    void OnBookBtnTraitsClick();
    void OnGearBtnTraitsClick();

    HubHeroTabsView& View() { return m_View; }

    // Injected. Required, checked once where the tabs are bound:
    UserMgr* userMgr = nullptr;
    UnLockMgr* unLockMgr = nullptr;
    // Optional: without it a screen of the tabs is logged and not opened.
    LumoFrameWork::UIManager* uiMgr = nullptr;

private:
    // Opens a screen of the tabs; without a panel manager it is logged and not opened.
    template <class TPanel> void OpenScreen(std::shared_ptr<PanelParamBase> param)
    {
        if (uiMgr == nullptr)
        {
            engine::Log::Failure("no UIManager; " + LumoFrameWork::UIManager::NameOf<TPanel>() +
                                 " is not opened");
            return;
        }
        uiMgr->OpenPanel<TPanel>(std::move(param));
    }

    bool HeroPageShown() const;

    HubHeroTabsView m_View;
    // Set only once started: the refreshes from outside do nothing before.
    std::function<int()> m_CurBottomBtnIndex;
    HoldPress m_SpHold;
    // Every handler the tabs keep while bound, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
