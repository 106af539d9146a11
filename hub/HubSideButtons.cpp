/*
 * Runs the hub's strip of side buttons: it shows each feature's button by the state of its
 * manager, opens the feature's screen on a press, and also drives the flying ad chests, the main
 * task button and two pop-up offers. Bind does the wiring: it drops any earlier binding, checks
 * the required managers, then subscribes and fills the view, and Dispose undoes it. The handlers
 * live in one connection list and capture the object directly, while callbacks handed to the
 * confirm panel and the reward ad go through a lifetime handle because they can come back after
 * Dispose. The bound flag guards the paths that use the required managers or open a screen.
 */
#include "hub/HubSideButtons.h"

#include "battle/stage/PlayStage.h"
#include "core/GameEnum.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/Log.h"
#include "hub/MainPanel.h"
#include "hub/MainPanelView.h"
#include "liveops/diary/MagicBookPanel.h"
#include "liveops/diary/MagicBookParam.h"
#include "liveops/gift/MonthlyPanel.h"
#include "liveops/gift/MonthlyPanelParam.h"
#include "liveops/gift/PopGiftPanel.h"
#include "liveops/gift/PopGiftPanelParam.h"
#include "mining/MinePanel.h"
#include "mining/MinePanelParam.h"
#include "liveops/dailytask/DailyTaskPanel.h"
#include "liveops/dailytask/DailyTaskPanelParam.h"
#include "liveops/diary/MagicBookMgr.h"
#include "liveops/flywelfare/FlyWelfareInfo.h"
#include "liveops/flywelfare/FlyWelfareMgr.h"
#include "liveops/gift/GiftItemInfo.h"
#include "liveops/gift/GiftMgr.h"
#include "liveops/luckdraw/LuckDrawMgr.h"
#include "liveops/luckdraw/LuckyDrawPanel.h"
#include "liveops/luckdraw/LuckyDrawPanelParam.h"
#include "liveops/maintask/MainTaskInfo.h"
#include "liveops/maintask/MainTaskMgr.h"
#include "liveops/placement/PlacementMgr.h"
#include "liveops/placement/PlacementPanel.h"
#include "liveops/placement/PlacementPanelParam.h"
#include "liveops/sign/SignMgr.h"
#include "liveops/pass/PassPanel.h"
#include "liveops/pass/PassPanelParam.h"
#include "liveops/sign/SignPanel.h"
#include "liveops/sign/SignPanelParam.h"
#include "platform/AdsConfirmPanel.h"
#include "platform/AdsConfirmPanelParam.h"
#include "platform/BuyPointMgr.h"
#include "player/BlessingMgr.h"
#include "player/IllustratedBookMgr.h"
#include "player/RewardInfo.h"
#include "player/UserMgr.h"
#include "screens/blessing/BlessingPanel.h"
#include "screens/blessing/BlessingPanelParam.h"
#include "screens/illustratedbook/IllustratedBookPanel.h"
#include "screens/illustratedbook/IllustratedBookPanelParam.h"
#include "screens/research/ResearchPanel.h"
#include "screens/research/ResearchPanelParam.h"
#include "tables/TableManager.h"
#include "tables/rows/MainTaskTable.h"
#include "tables/rows/MainTaskTypeTable.h"
#include "tables/rows/WelfareTable.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/buttons/ConnectClick.h"
#include "ui/widgets/buttons/UIButton.h"

#include <memory>
#include <utility>

namespace
{
// Coins and gems flown up for a taken chest, and gems for a taken main task.
constexpr int FlyBoxCoins = 5;
// Only the number of icons in the flight; the amount a chest is reported to give comes from its
// table row.
constexpr int FlyBoxGems = 8;
constexpr int MainTaskGems = 5;
constexpr const char* FlyBoxAssetReason = "漂浮宝箱";
// Used both as the reward name of the ad and as the asset name in the gain report, so a change
// here reaches both.
constexpr const char* GemsName = "钻石";
constexpr const char* CoinsName = "金币";
} // namespace

// Has to run before Bind, which tests four of these pointers as required. The others may stay
// null, and each use of them is preceded by a null test.
void HubSideButtons::InjectMembers(Injection::Injector& injector)
{
    injector.Member(userMgr);
    injector.Member(signMgr);
    injector.Member(magicBookMgr);
    injector.Member(blessingMgr);
    injector.Member(placementMgr);
    injector.Member(luckDrawMgr);
    injector.Member(illustratedBookMgr);
    injector.Member(giftMgr);
    injector.Member(flyWelfareMgr);
    injector.Member(mainTaskMgr);
    injector.Member(playStage);
    injector.Member(buyPointMgr);
    injector.Member(tableManager);
    injector.Member(uiMgr);
}

void HubSideButtons::Init(MainPanel& panel, MainPanelView& view)
{
    Bind(panel, view);
}

void HubSideButtons::Bind(UIBasePanel& panel, UIViewBase& view)
{
    // Rebinding replaces every handler set before.
    Dispose();
    // Without the player, the main task or the chests the strip has nothing of its own to show:
    // it stays unbound and answers nothing.
    if (!Injection::HasRequiredServices("HubSideButtons", {{"UserMgr", userMgr},
                                                           {"MainTaskMgr", mainTaskMgr},
                                                           {"FlyWelfareMgr", flyWelfareMgr},
                                                           {"TableManager", tableManager}}))
        return;
    // Set before the first refreshes below: RefreshMainTask, InitFlyBox and RefreshFlyBox return
    // at once while it is false, so setting it later would leave the task and the chests unfilled.
    m_Bound = true;
    m_Panel = &panel;
    // The view has to be set up before the connections below, since they take their buttons from
    // its fields.
    m_View.Init(view);
    // Shows a button's state now and on each change of its manager (an optional one may be
    // absent: the refresh then shows the button as its feature's default).
    auto follow = [this](auto* manager, void (HubSideButtons::*refresh)())
    {
        // The refresh takes no arguments and reads the manager afresh, so the same method serves
        // the first fill and every later change.
        if (manager != nullptr)
            m_Connections.push_back(manager->OnChangeEvent.Connect([this, refresh] { (this->*refresh)(); }));
        (this->*refresh)();
    };

    m_Connections.push_back(userMgr->OnFirstWatchAds.Connect([this] { OnFirstAdsWatch(); }));
    m_Connections.push_back(ConnectClick(m_View.BlessBtn, this, &HubSideButtons::OnBlessBtnClick));
    follow(blessingMgr, &HubSideButtons::RefreshBlessIcons);
    follow(placementMgr, &HubSideButtons::RefreshPlaceBtnActive);
    m_Connections.push_back(ConnectClick(m_View.PlacementBtn, this, &HubSideButtons::OnPlacementBtnClick));
    follow(luckDrawMgr, &HubSideButtons::RefreshTurnTableBtnActive);
    m_Connections.push_back(ConnectClick(m_View.TurnTableBtn, this, &HubSideButtons::OnTurnTableBtnClick));
    follow(illustratedBookMgr, &HubSideButtons::RefreshMainBookActive);
    m_Connections.push_back(ConnectClick(m_View.MainBookBtn, this, &HubSideButtons::OnMainBookBtnClick));
    // The monthly button depends on two events of the same manager: this one and the general
    // change event followed below. Both end in the same refresh, which the follow call also runs
    // once now.
    if (giftMgr != nullptr)
        m_Connections.push_back(giftMgr->OnMonthlyChangeEvent.Connect([this] { RefreshMonthlyBtnActive(); }));
    follow(giftMgr, &HubSideButtons::RefreshMonthlyBtnActive);
    m_Connections.push_back(ConnectClick(m_View.MonthlyBtn, this, &HubSideButtons::OnMonthlyBtnClick));
    m_Connections.push_back(ConnectClick(m_View.DailyTaskBtn, this, &HubSideButtons::OnDailyTaskBtnClick));
    m_Connections.push_back(ConnectClick(m_View.MainTaskBtn, this, &HubSideButtons::OnMainTaskBtnClick));
    follow(mainTaskMgr, &HubSideButtons::RefreshMainTask);
    m_Connections.push_back(ConnectClick(m_View.SignBtn, this, &HubSideButtons::OnSignBtnClick));
    follow(signMgr, &HubSideButtons::RefreshSignBtnActive);
    m_Connections.push_back(ConnectClick(m_View.PassBtn, this, &HubSideButtons::OnPassBtnClick));
    m_Connections.push_back(ConnectClick(m_View.MagicBookBtn, this, &HubSideButtons::OnMagicBookBtnClick));
    // Shown while the diary event is not over; once over it stays hidden.
    HubSideButtonsView::ShowBtn(m_View.MagicBookBtn, magicBookMgr != nullptr && !magicBookMgr->isOver);
    if (magicBookMgr != nullptr)
        m_Connections.push_back(magicBookMgr->OnCloseMagicBook.Connect([this] { CloseMagicBookBtn(); }));
    InitFlyBox();
}

// Also called at the start of Bind, so it has to work on an object that was never bound. The
// handlers go first, so that no manager event refreshes a view already disposed. The injected
// pointers are kept, which lets Bind run again without a new injection.
void HubSideButtons::Dispose()
{
    m_Connections.clear();
    m_View.Dispose();
    // Handles taken before this point stop resolving, so a confirm panel or an ad left over from
    // the old binding ends without effect.
    m_Lifetime.Expire();
    m_Bound = false;
    m_Panel = nullptr;
}

// ---- feature buttons ----

template <class Panel, class Param, class... Args> void HubSideButtons::OpenScreen(Args&&... args) const
{
    // The arguments are forwarded to the constructor of Param; only the pop-up offer passes one,
    // its gift id. While unbound or without the panel manager a press does nothing.
    if (m_Bound && uiMgr != nullptr)
        uiMgr->OpenPanel<Panel>(std::make_shared<Param>(std::forward<Args>(args)...));
}

void HubSideButtons::OnDailyTaskBtnClick()
{
    OpenScreen<DailyTaskPanel, DailyTaskPanelParam>();
}

void HubSideButtons::OnSignBtnClick()
{
    OpenScreen<SignPanel, SignPanelParam>();
}

void HubSideButtons::RefreshSignBtnActive()
{
    HubSideButtonsView::ShowBtn(m_View.SignBtn, signMgr != nullptr && signMgr->IsUnLock());
}

void HubSideButtons::OnPassBtnClick()
{
    OpenScreen<PassPanel, PassPanelParam>();
}

void HubSideButtons::OnMagicBookBtnClick()
{
    OpenScreen<MagicBookPanel, MagicBookParam>();
}

void HubSideButtons::CloseMagicBookBtn()
{
    HubSideButtonsView::ShowBtn(m_View.MagicBookBtn, false);
}

void HubSideButtons::OnBlessBtnClick()
{
    OpenScreen<BlessingPanel, BlessingPanelParam>();
}

void HubSideButtons::RefreshBlessIcons()
{
    // Without the manager there is no list of blessings to hand to the view, so the button is
    // hidden directly instead of through RefreshBlessIcon.
    if (blessingMgr == nullptr)
    {
        HubSideButtonsView::ShowBtn(m_View.BlessBtn, false);
        return;
    }
    m_View.RefreshBlessIcon(blessingMgr->IsUnLock(), blessingMgr->BlessingInfos());
}

void HubSideButtons::OnPlacementBtnClick()
{
    OpenScreen<PlacementPanel, PlacementPanelParam>();
}

void HubSideButtons::RefreshPlaceBtnActive()
{
    HubSideButtonsView::ShowBtn(m_View.PlacementBtn, placementMgr != nullptr && placementMgr->ShowIcon());
}

void HubSideButtons::OnTurnTableBtnClick()
{
    OpenScreen<LuckyDrawPanel, LuckyDrawPanelParam>();
}

void HubSideButtons::RefreshTurnTableBtnActive()
{
    // Record() is tested before UnLock is read through it: a manager that has no record yet hides
    // the button instead of dereferencing null.
    HubSideButtonsView::ShowBtn(m_View.TurnTableBtn, luckDrawMgr != nullptr && luckDrawMgr->Record() &&
                                                         luckDrawMgr->Record()->UnLock);
}

void HubSideButtons::OnMainBookBtnClick()
{
    OpenScreen<IllustratedBookPanel, IllustratedBookPanelParam>();
}

void HubSideButtons::RefreshMainBookActive()
{
    HubSideButtonsView::ShowBtn(m_View.MainBookBtn,
                                illustratedBookMgr != nullptr && illustratedBookMgr->IsUnLock());
}

void HubSideButtons::OnMonthlyBtnClick()
{
    OpenScreen<MonthlyPanel, MonthlyPanelParam>();
}

void HubSideButtons::RefreshMonthlyBtnActive()
{
    // Two separate states go to the view: whether the feature is unlocked and whether a monthly
    // card is in effect. Without the manager both are false.
    m_View.RefreshMonthlyBtn(giftMgr != nullptr && giftMgr->IsUnLock(),
                             giftMgr != nullptr && giftMgr->MonthlyIsEffecting());
}

// ---- flying chests ----

void HubSideButtons::InitFlyBox()
{
    if (!m_Bound) return;
    RefreshFlyBox();
    m_Connections.push_back(flyWelfareMgr->OnChangeEvent.Connect([this] { RefreshFlyBox(); }));
    m_Connections.push_back(m_View.OnFlyBoxClickEvent.Connect([this](int id) { OnFlyBoxClick(id); }));
}

void HubSideButtons::RefreshFlyBox()
{
    if (!m_Bound) return;
    // A null list stands for "locked", which keeps it apart from an unlocked feature whose list
    // happens to be empty.
    m_View.RefreshFlyBoxs(flyWelfareMgr->IsUnLock() ? &flyWelfareMgr->AllFlyWelfareInfos() : nullptr);
}

// First step of a chest: press, confirm panel, reward ad, then TakeFlyBox. Only the id travels
// between the steps and each one looks the chest up again, because the chest may be gone by the
// time the player confirms or the ad ends.
void HubSideButtons::OnFlyBoxClick(int id)
{
    if (!m_Bound || uiMgr == nullptr) return;
    const FlyWelfareInfo* chest = flyWelfareMgr->GetItemInfo(id);
    if (chest == nullptr) return;
    auto param = std::make_shared<AdsConfirmPanelParam>();
    param->RewardInfo = chest->rewardInfo;
    // The panel keeps the callback for as long as it is open, so the callback holds a handle
    // instead of this and does nothing once the strip is disposed.
    const engine::Handle<HubSideButtons> alive = m_Lifetime.Watch(this);
    param->ConfirmBtnEvent = [alive, id](engine::Vector3 position)
    {
        if (HubSideButtons* self = alive.Get()) self->OnFlyBoxConfirm(id, position);
    };
    uiMgr->OpenPanel<AdsConfirmPanel>(std::move(param));
}

void HubSideButtons::OnFlyBoxConfirm(int id, engine::Vector3 position)
{
    if (!m_Bound) return;
    const FlyWelfareInfo* chest = flyWelfareMgr->GetItemInfo(id);
    if (chest == nullptr) return;
    // Only the name given to the ad depends on this; every type other than Coin goes under the
    // gems name.
    const bool coins = chest->rewardInfo.RewardType == GameEnum::RewardType::Coin;
    const engine::Handle<HubSideButtons> alive = m_Lifetime.Watch(this);
    m_Panel->PlayRewardAd(FlyBoxAdPage, coins ? CoinsName : GemsName,
                          [alive, id, position](bool watched)
                          {
                              // Both conditions are needed: an ad not watched to its reward pays
                              // nothing, and a strip disposed during the ad has no managers bound
                              // to pay through.
                              HubSideButtons* self = alive.Get();
                              if (watched && self != nullptr) self->TakeFlyBox(id, position);
                          });
}

// Last step of a chest. Take decides whether the reward is paid; the flight and the report follow
// only when it returns true. The entry is still read after Take, so Take must leave it in place.
void HubSideButtons::TakeFlyBox(int id, engine::Vector3 position)
{
    FlyWelfareInfo* chest = m_Bound ? flyWelfareMgr->GetItemInfo(id) : nullptr;
    // A chest gone or at its limit by the time the ad ends pays nothing, so nothing flies up and
    // nothing is reported as gained.
    if (chest == nullptr || !flyWelfareMgr->Take(chest)) return;
    const GameEnum::RewardType type = chest->rewardInfo.RewardType;
    if (type == GameEnum::RewardType::Coin)
        LumoFrameWork::EventManager::AddCoinsEvent.BroadCastEvent(FlyBoxCoins, position, true);
    else
        LumoFrameWork::EventManager::AddGemsEvent.BroadCastEvent(FlyBoxGems, position, true);
    // Only gems are reported here, with the table's amount and not the icon count: a row with
    // RewardNum 30 reports 30 while 8 gems fly. A coin chest flies 5 coins and reports nothing.
    if (type == GameEnum::RewardType::Gems && buyPointMgr != nullptr && chest->Table != nullptr)
        buyPointMgr->AssetGet(FlyBoxAssetReason, GemsName, chest->Table->RewardId, chest->Table->RewardNum);
}

// ---- main task ----

void HubSideButtons::RefreshMainTask()
{
    if (!m_Bound) return;
    // With no current task the view is left as it was, not cleared.
    if (const MainTaskInfo* task = mainTaskMgr->CurMainTaskInfo()) m_View.RefreshMainTask(*task);
}

// Gives the redirect id that leads to where a task of this type is done, or -1 when there is none.
// 0 is a valid id: type 1005 gives 0, 1012 gives 402, 1002 gives -1.
int HubSideButtons::MainTaskRedirectId(std::int32_t taskTypeId) const
{
    if (taskTypeId >= 1003 && taskTypeId <= 1010) return 0;
    switch (taskTypeId)
    {
    // The ids do not run in step with the types: 1011, 1012 and 1013 give 400, 402 and 401.
    case 1011:
        return 400;
    case 1013:
        return 401;
    case 1012:
        return 402;
    case 1014:
    case 1015:
    case 1016:
    case 1021:
    case 1022:
    case 1035:
    case 1036:
        // The chapter page only from the main-line battle.
        return playStage != nullptr && playStage->BState() == PlayStage::BattleState::Main ? 200 : -1;
    default:
        return -1;
    }
}

// One button with three outcomes: a task already taken does nothing, a finished one pays its
// reward, and an unfinished one sends the player to where it can be done.
void HubSideButtons::OnMainTaskBtnClick()
{
    MainTaskInfo* task = m_Bound ? mainTaskMgr->CurMainTaskInfo() : nullptr;
    if (task == nullptr) return;
    if (task->Taked())
    {
        // The last task of the chain stays current once taken: nothing more to take.
        return;
    }
    if (task->Finish())
    {
        // The row is read and the finish reported before TakeReward, because afterwards the
        // current task can already be the next one.
        const MainTaskTable* row = task->Table;
        if (buyPointMgr != nullptr && row != nullptr)
        {
            RewardInfo reward(row->RewardId, tableManager);
            // The row's own amount replaces whatever count the reward was built with from its id.
            reward.SetCount(row->RewardNum);
            buyPointMgr->TaskFinish(std::to_string(task->Id()),
                                    std::string(GameEnum::ToString(task->TaskType)),
                                    std::vector<RewardInfo>{reward});
        }
        // Read before the reward is taken, so that the gems start from the place shown for the
        // finished task.
        const engine::Vector2 rewardPos = m_View.MainTaskReWardPos();
        mainTaskMgr->TakeReward();
        LumoFrameWork::EventManager::AddGemsEvent.BroadCastEvent(
            MainTaskGems, engine::Vector3{rewardPos.x, rewardPos.y, 0.0f}, false);
        // Has to follow TakeReward: it looks at the task that is current now, so the offer opens
        // when the player arrives at its task, not when that task is finished.
        MonitorPopGiftOfMainTask();
        return;
    }
    // The table row's id is preferred; without a row the enum's numeric value is used, which works
    // only while the enum values match the type ids listed in MainTaskRedirectId.
    const std::int32_t typeId =
        task->TaskTypeTable != nullptr ? task->TaskTypeTable->Id : static_cast<std::int32_t>(task->TaskType);
    const int redirect = MainTaskRedirectId(typeId);
    // The test is >= 0 because 0 is the redirect of types 1003 to 1010; with > 0 those tasks would
    // lead nowhere.
    if (redirect >= 0) LumoFrameWork::EventManager::UIRedirectEvent.BroadCastEvent(redirect);
}

void HubSideButtons::MonitorPopGiftOfMainTask()
{
    const MainTaskInfo* task = m_Bound ? mainTaskMgr->CurMainTaskInfo() : nullptr;
    if (task != nullptr && task->Id() == PopGiftMainTaskId) OpenPopGift(MainTaskPopGiftId);
}

// ---- pop-up offers ----

void HubSideButtons::OnFirstAdsWatch()
{
    const GiftItemInfo* pack =
        giftMgr != nullptr
            ? giftMgr->GetGiftIteminfoByTypeById(GameEnum::GiftPageType::Gift, FirstAdsPopGiftId)
            : nullptr;
    // Only a pack known to be sold out holds the offer back. When the gift manager or the pack is
    // not found, the offer is still opened by its id.
    if (pack != nullptr && pack->SoldOut) return;
    OpenPopGift(FirstAdsPopGiftId);
}

void HubSideButtons::OnMineButtonClick()
{
    OpenScreen<MinePanel, MinePanelParam>();
}

void HubSideButtons::OnResearchButtonClick()
{
    OpenScreen<ResearchPanel, ResearchPanelParam>();
}

void HubSideButtons::OpenPopGift(std::int32_t giftId)
{
    OpenScreen<PopGiftPanel, PopGiftPanelParam>(giftId);
}
