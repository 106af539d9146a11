#pragma once

#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Math.h"
#include "hub/HubSideButtonsView.h"
#include "hub/IHubSection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LumoFrameWork
{
class UIManager;
}

class BlessingMgr;
class BuyPointMgr;
class FlyWelfareMgr;
class GiftMgr;
class IllustratedBookMgr;
class LuckDrawMgr;
class MagicBookMgr;
class MainTaskMgr;
class PlacementMgr;
class PlayStage;
class SignMgr;
class TableManager;
class UIBasePanel;
class UIButton;
class UIViewBase;
class UserMgr;

// The hub's side feature buttons (daily tasks, sign-in, magic book, blessings, idle rewards,
// lucky wheel, illustrated book, battle pass, monthly card), each opening its screen and shown
// or greyed by its feature; the flying-chest buttons, which pay a chest after a rewarded ad;
// the main-task bar, which takes the current task's reward or sends the player where it is
// done; and the two pop-up offers (the day's first ad, the main task before 10037).
class HubSideButtons : public IHubSection
{
public:
    // The main task whose arrival pops up pack 105, and the pack the day's first ad offers.
    static constexpr std::int32_t PopGiftMainTaskId = 10037;
    static constexpr std::int32_t MainTaskPopGiftId = 105;
    static constexpr std::int32_t FirstAdsPopGiftId = 111;
    static constexpr const char* FlyBoxAdPage = "飞行宝箱";

    void InjectMembers(Injection::Injector& injector) override;
    void Init(MainPanel& panel, MainPanelView& view) override;
    void Dispose() override;

    // Init's work for a panel and view of any kind: subscribes and runs the first refreshes.
    void Bind(UIBasePanel& panel, UIViewBase& view);

    // Feature buttons.
    void OnDailyTaskBtnClick();
    void OnSignBtnClick();
    void RefreshSignBtnActive();
    void OnPassBtnClick();
    void RefreshPassActive() {}
    void OnMagicBookBtnClick();
    void CloseMagicBookBtn();
    void OnBlessBtnClick();
    void RefreshBlessIcons();
    void OnPlacementBtnClick();
    void RefreshPlaceBtnActive();
    void OnTurnTableBtnClick();
    void RefreshTurnTableBtnActive();
    void OnMainBookBtnClick();
    void RefreshMainBookActive();
    void OnMonthlyBtnClick();
    void RefreshMonthlyBtnActive();
    // Flying chests.
    void InitFlyBox();
    void RefreshFlyBox();
    void OnFlyBoxClick(int id);
    // The ad dialog's confirm for chest id, with the shown reward's world position: the
    // rewarded ad, and the chest paid only when the ad was watched.
    void OnFlyBoxConfirm(int id, engine::Vector3 position);
    // Main task.
    void RefreshMainTask();
    void OnMainTaskBtnClick();
    void MonitorPopGiftOfMainTask();
    // Pop-up offers.
    void OnFirstAdsWatch();
    // The learn page's entries (MainPanel's OnMineButtonClick and OnResearchButtonClick).
    void OnMineButtonClick();
    void OnResearchButtonClick();

    // The redirect the main-task bar sends for an unfinished task of that type; 0 clears, -1
    // sends nothing.
    int MainTaskRedirectId(std::int32_t taskTypeId) const;

    HubSideButtonsView& View() { return m_View; }

    // Bound (its required services there) and not disposed since.
    bool Bound() const { return m_Bound; }

    // Required, checked once where the buttons are bound: the first-ad offer, the main-task bar
    // and the flying chests.
    UserMgr* userMgr = nullptr;
    MainTaskMgr* mainTaskMgr = nullptr;
    FlyWelfareMgr* flyWelfareMgr = nullptr;
    TableManager* tableManager = nullptr;
    // Optional, one per feature button: without its manager that button stays hidden (the
    // diary counts as over, the monthly card as locked) and the rest of the strip works.
    SignMgr* signMgr = nullptr;
    MagicBookMgr* magicBookMgr = nullptr;
    BlessingMgr* blessingMgr = nullptr;
    PlacementMgr* placementMgr = nullptr;
    LuckDrawMgr* luckDrawMgr = nullptr;
    IllustratedBookMgr* illustratedBookMgr = nullptr;
    GiftMgr* giftMgr = nullptr;
    // Optional: without the stage the chapter tasks redirect nowhere (no main-line battle),
    // without the tracker nothing is tracked, without the panel manager a tap opens no screen.
    PlayStage* playStage = nullptr;
    BuyPointMgr* buyPointMgr = nullptr;
    LumoFrameWork::UIManager* uiMgr = nullptr;

private:
    // Opens a screen through the panel manager, when there is one.
    template <class Panel, class Param, class... Args> void OpenScreen(Args&&... args) const;
    void OpenPopGift(std::int32_t giftId);
    void TakeFlyBox(int id, engine::Vector3 position);

    HubSideButtonsView m_View;
    // The hub panel, for its rewarded ads; set while bound.
    UIBasePanel* m_Panel = nullptr;
    bool m_Bound = false;
    // Every handler the buttons keep while bound, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    // Ad and dialog answers that arrive after Dispose are not served.
    engine::LifetimeGuard m_Lifetime;
};
