/*
 * Joins the pass screen's view to PassMgr and its tasks: clicks go down to the managers, and the
 * managers' change events come back and redraw the matching part of the view. Init does the wiring
 * and the first fill, and m_Started tells the handlers whether that succeeded. The view is looked
 * up again on use rather than kept, so a handler that finds no live view does nothing. Reward
 * cells count from 0 for level 2, so level L belongs to cell L - 2. A cell is redrawn from the
 * manager's own entry once a take was accepted, not from what the click assumed.
 */
#include "liveops/pass/PassPanel.h"

#include "core/GameEnum.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/timer/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "liveops/pass/NetRewardInfo.h"
#include "liveops/pass/PassFreeItem.h"
#include "liveops/pass/PassLocalExpInfo.h"
#include "liveops/pass/PassMgr.h"
#include "liveops/pass/PassPanelView.h"
#include "liveops/pass/PassVipItem.h"
#include "liveops/passtask/PassLocalTaskInfo.h"
#include "liveops/passtask/PassTaskMgr.h"
#include "platform/BuyPointMgr.h"
#include "player/RewardInfo.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "ui/fly/UIFloatItemsCtl.h"
#include "ui/widgets/buttons/ConnectClick.h"
#include "ui/widgets/buttons/UIButton.h"

#include <charconv>
#include <typeinfo>

// passMgr and buyPointMgr stay null when the context does not hold them, so code here has to test
// buyPointMgr itself and rely on m_Started for passMgr. The timer and _userMgr used further down
// are not declared by this class; they come from its bases.
void PassPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    injector.Member(tableManager);
    // Taken only when held: a missing pass is reported once, by Init. The tracking is optional.
    if (injector.GetContext().Contains(typeid(PassMgr))) injector.Member(passMgr);
    if (injector.GetContext().Contains(typeid(BuyPointMgr))) injector.Member(buyPointMgr);
}

// Null both when there is no live view and when the view is of another type, so one test at the
// caller covers the two cases.
PassPanelView* PassPanel::TypedView() const
{
    return dynamic_cast<PassPanelView*>(LiveView());
}

// Runs in a fixed order: check the view and services, connect the handlers, prepare the reward
// lists and task rows, then fill the page. The fills near the end depend on the lists and rows
// made before them.
void PassPanel::Init()
{
    CenterScaleOpenPanel::Init();
    PassPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("PassPanel.Init: its view is not a PassPanelView");
        return;
    }
    // Another Init replaces every handler of the one before.
    m_Connections.clear();
    // The handlers below use passMgr and timer without testing them for null. This result, kept in
    // m_Started, is what allows that.
    m_Started = Injection::HasRequiredServices(
        "PassPanel", {{"PassMgr", passMgr}, {"TableManager", tableManager}, {"Timer", timer}});
    if (!m_Started) return;
    m_Connections.push_back(ConnectClick(view->closeBtn, [this] { Close(nullptr); }));
    if (view->testBtn != nullptr)
    {
        // With TestButtonShown false the button is both hidden and left unconnected, so a release
        // build has no click path to OnTestBtnClick.
        view->testBtn->GetGameObject()->SetActive(TestButtonShown);
        if (TestButtonShown)
            m_Connections.push_back(ConnectClick(view->testBtn, this, &PassPanel::OnTestBtnClick));
    }
    m_Connections.push_back(ConnectClick(view->rewardBtn,
                                         [this]
                                         {
                                             if (PassPanelView* live = TypedView())
                                             {
                                                 live->ShowPage(true);
                                                 live->ScrollTop();
                                             }
                                         }));
    // The rows are filled before the page is switched, so the tasks page does not come up with the
    // content of an earlier refresh.
    m_Connections.push_back(ConnectClick(view->taskBtn,
                                         [this]
                                         {
                                             RefreshTasks();
                                             if (PassPanelView* live = TypedView())
                                             {
                                                 live->ShowPage(false);
                                                 live->ScrollTop();
                                             }
                                         }));
    m_Connections.push_back(ConnectClick(view->takeBoxButton, this, &PassPanel::OnTakeBoxClick));
    m_Connections.push_back(ConnectClick(view->openBuyBtn, [this] { ShowBuyPage(true); }));
    m_Connections.push_back(ConnectClick(view->buyBtn, this, &PassPanel::OnBuyClick));
    m_Connections.push_back(ConnectClick(view->closeBuyBtn, [this] { ShowBuyPage(false); }));
    m_Connections.push_back(
        view->OnFreeItemButtonFinished.Connect([this](PassFreeItem* item) { OnFreeItemClick(item); }));
    m_Connections.push_back(
        view->OnVipItemButtonFinished.Connect([this](PassVipItem* item) { OnVipItemClick(item); }));
    m_Connections.push_back(view->ClickTask.Connect([this](const std::string& name) { OnClickTask(name); }));
    view->SetLevelLabels();
    // Keeps whichever page is active now and only brings the tab pictures in line with it. A view
    // without a reward page counts as showing the rewards.
    view->ShowPage(view->rewardPage == nullptr || view->rewardPage->ActiveSelf());

    PassLocalExpInfo& level = passMgr->GetPassLocalExpInfo();
    m_Connections.push_back(
        level.OnLevelUp.Connect([this](std::int32_t lv, std::int32_t vip) { OnLevelUp(lv, vip); }));
    m_Connections.push_back(level.OnChangeEvent.Connect(
        [this](std::int32_t exp, std::int32_t lv, std::int32_t vip) { OnExpChange(exp, lv, vip); }));
    m_Connections.push_back(level.OnChangeVip.Connect([this](std::int32_t vip) { OnChangeVip(vip); }));
    m_Connections.push_back(
        level.OnChangeCircleRewardEvent.Connect([this](std::int32_t, std::int32_t) { RefreshBox(); }));
    // Passing 0 opens the free rewards only. The paid cells are drawn later by RefreshCells from
    // their entries and the real vipState.
    RefreshLV(level.curLevel, 0);
    RefreshEXP(level.curExp);
    // Must come before RefreshCells: the view draws no cells at all while a display list differs
    // in length from its cells.
    passMgr->InitRewardInfos();

    PassTaskMgr& tasks = passMgr->Tasks();
    m_Connections.push_back(tasks.OnChangeTaskEvent.Connect(
        [this](PassLocalTaskInfo* task)
        {
            PassPanelView* live = TypedView();
            if (live != nullptr && task != nullptr) live->RefreshContent(*task);
        }));
    m_Connections.push_back(passMgr->OnChangeUnlockVip.Connect([this](std::int32_t lv, std::int32_t vip)
                                                               { OnChangeUnlockVip(lv, vip); }));
    m_Connections.push_back(tasks.OnTaskFinishEvent.Connect([this](std::int32_t) { RefreshTasks(); }));
    m_Connections.push_back(
        timer->OnToDayTimeRemainChangeEvent.Connect([this](int seconds) { OnDayTime(seconds); }));
    // Rows have to exist before RefreshTasks, which fills the rows it finds and creates none.
    view->CreateTaskPrefabs(tasks.GetTaskCount());
    m_Connections.push_back(tasks.OnTaskChangeEvent.Connect([this] { RefreshTasks(); }));
    m_Connections.push_back(tasks.OnTimeChangeEvent.Connect([this] { RefreshSeasonTime(); }));
    // A season end while the screen is kept: everything starts again.
    m_Connections.push_back(
        passMgr->OnSeasonEndEvent.Connect([this] { OnChangeVip(passMgr->passLocalExpInfo.vipState); }));

    RefreshCells();
    RefreshBox();
    RefreshTasks();
    RefreshSeasonTime();
    OnDayTime(timer->TodayRemainTime());
    view->ScrollTop();
    InitBuyPage();
}

void PassPanel::Open(Param param, engine::Action<> callBack)
{
    CenterScaleOpenPanel::Open(std::move(param), std::move(callBack));
    // Not started: Init has said why; the screen goes again.
    if (!m_Started) Close(nullptr);
}

// The panel is kept between openings, so without this it would come back at the place where it was
// last scrolled to.
void PassPanel::Show()
{
    CenterScaleOpenPanel::Show();
    if (PassPanelView* view = TypedView()) view->ScrollTop();
}

// More than a redraw: SetUnlockInfo changes the manager's entries, opening what the level has
// reached. The cells' lock pictures are not touched here; OnLevelUp and RefreshCells draw those.
void PassPanel::RefreshLV(std::int32_t level, std::int32_t vipState)
{
    PassPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    view->SetLv(level);
    passMgr->SetUnlockInfo(vipState);
    view->RefreshExp(passMgr->passLocalExpInfo.curExp, level);
}

// The argument goes to the text and the top bar only, while the cells' bars use the stored curExp.
// That lets callers pass TopLevelExp as a display value without it ending up in a cell. At level 5
// with 40 stored, cell 3 gets 40 and cell 2 is set full.
void PassPanel::RefreshEXP(std::int32_t exp)
{
    PassPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    view->SetExp(exp);
    const PassLocalExpInfo& level = passMgr->passLocalExpInfo;
    // The cells below level 2 and past the last one do not exist; SetFreeSlider skips them.
    view->SetFreeSlider(level.curLevel - 2, static_cast<float>(level.curExp));
    // The cell before may have stopped part way when the level rose, so it is filled up here. At
    // level 2 there is no such cell, as the index would be -1.
    if (level.curLevel > 2) view->SetFreeSlider(level.curLevel - 3, PassFreeItem::FullExp);
}

// RefreshLV goes first because it opens the entry that is read below. Level 2 gives cell 0; level
// 1 gives -1, for which no entry exists and nothing is drawn.
void PassPanel::OnLevelUp(std::int32_t level, std::int32_t vipState)
{
    RefreshLV(level, vipState);
    PassPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    // The cell the level opens, as its entry stands (a taken reward stays taken).
    if (const NetRewardInfo* entry = passMgr->GetLockInfos(level - 2))
    {
        view->ShowFreeState(level - 2, *entry);
        view->ShowVipState(level - 2, *entry);
    }
}

void PassPanel::OnExpChange(std::int32_t exp, std::int32_t level, std::int32_t vipState)
{
    RefreshEXP(exp);
    RefreshLV(level, vipState);
}

// A purchase leaves levels and free cells as they are, so with vipState 1 just the paid cells and
// the buy page are redrawn. With another state, as after a season end, the whole rewards side is
// drawn again.
void PassPanel::OnChangeVip(std::int32_t vipState)
{
    PassPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    if (vipState == 1)
    {
        view->SetVipData(passMgr->vipShowInfos, passMgr->GetLockInfos(), vipState);
        InitBuyPage();
        return;
    }
    const PassLocalExpInfo& level = passMgr->passLocalExpInfo;
    // The level goes before the experience: SetExp empties the top bar while the level text still
    // reads "MAX", so after a reset from the top level the reverse order would leave the bar
    // empty.
    RefreshLV(level.curLevel, vipState);
    // At the top level the text shows a full level's experience instead of the stored value.
    RefreshEXP(level.curLevel >= PassLocalExpInfo::totalLV ? PassLocalExpInfo::TopLevelExp : level.curExp);
    RefreshBox();
    RefreshCells();
    InitBuyPage();
}

// Comes after the purchase bonus, so the level may be higher than when the track was bought. Level
// 5 redraws paid cells 0 to 3, and the bars follow because the bonus can have moved the experience
// too.
void PassPanel::OnChangeUnlockVip(std::int32_t level, std::int32_t)
{
    PassPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    // Each paid cell as its own entry stands: one taken before stays taken.
    for (int i = 0; i <= level - 2; ++i)
        if (const NetRewardInfo* entry = passMgr->GetLockInfos(i)) view->ShowVipState(i, *entry);
    view->RefreshExp(passMgr->passLocalExpInfo.curExp, level);
}

// Redraws both tracks completely, including bars that have to fall back to empty, which RefreshLV
// and RefreshEXP do not do.
void PassPanel::RefreshCells()
{
    PassPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    const PassLocalExpInfo& level = passMgr->passLocalExpInfo;
    view->SetFreeData(passMgr->freeShowInfos, passMgr->GetLockInfos(), level.curExp, level.curLevel);
    view->SetVipData(passMgr->vipShowInfos, passMgr->GetLockInfos(), level.vipState);
}

// circleCurExp fills the bar towards the next box; circleCurLv is the number of boxes held.
void PassPanel::RefreshBox()
{
    PassPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    view->SetCircleRewardData(passMgr->passLocalExpInfo.circleCurExp, passMgr->passLocalExpInfo.circleCurLv);
}

void PassPanel::RefreshTasks()
{
    PassPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    view->RefreshDayAndWeekTaskInfos(passMgr->Tasks().GetAllTasksInfos(), passMgr->IsVipBought());
    // A row that turned from a daily into a weekly task shows its own countdown at once.
    OnDayTime(timer->TodayRemainTime());
}

// The view takes remainPassDay as seconds, so it must not be treated as a number of days.
void PassPanel::RefreshSeasonTime()
{
    PassPanelView* view = TypedView();
    if (view != nullptr && m_Started) view->SetSeasonTime(passMgr->remainPassDay);
}

void PassPanel::OnDayTime(int seconds)
{
    PassPanelView* view = TypedView();
    // The weekly rows count to the moment the weekly tasks are renewed.
    if (view != nullptr && m_Started) view->SetTaskTimes(seconds, passMgr->WeekRemainSeconds());
}

// Called again when the paid track changes hands or a season ends, since either can switch the
// page between the price and the bought text.
void PassPanel::InitBuyPage()
{
    PassPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    view->InitBuyPage(passMgr->IsVipBought(), GameHelper::GetRmbTxt(passMgr->GetPrice()));
}

// Needs the view alone and no manager, hence no test of m_Started.
void PassPanel::ShowBuyPage(bool show)
{
    PassPanelView* view = TypedView();
    if (view == nullptr) return;
    if (engine::GameObject* page = view->BuyPage()) page->SetActive(show);
}

// The page closes at once without waiting for the payment. A purchase that goes through shows up
// later by way of OnChangeVip and OnChangeUnlockVip.
void PassPanel::OnBuyClick()
{
    PayPass();
    ShowBuyPage(false);
}

// AddExp saves at once, so the added experience stays in the player's record. The text is written
// again afterwards to show the full value at the top level.
void PassPanel::OnTestBtnClick()
{
    if (!m_Started) return;
    passMgr->AddExp(TestExp);
    const PassLocalExpInfo& level = passMgr->passLocalExpInfo;
    if (PassPanelView* view = TypedView())
        view->SetExp(level.curLevel >= PassLocalExpInfo::totalLV ? PassLocalExpInfo::TopLevelExp
                                                                 : level.curExp);
}

void PassPanel::OnTakeBoxClick()
{
    // Takes one box and opens that one: nothing when none is held.
    if (m_Started) passMgr->AddCircleReward();
}

// A locked cell, or one without an entry, answers with a tip about its reward; an open one is
// taken. A reward taken before is not locked, so it reaches TestAddReward, is refused there and
// the click ends silently.
void PassPanel::OnFreeItemClick(PassFreeItem* item)
{
    PassPanelView* view = TypedView();
    if (item == nullptr || view == nullptr || !m_Started) return;
    const NetRewardInfo* entry = passMgr->GetLockInfos(item->index);
    if (entry == nullptr || entry->isFreeLock)
    {
        const engine::Vector3 at = item->GetTransform()->Position();
        // The tip lives on the stack and is passed by address, so a receiver must finish with it
        // before the broadcast returns and must not keep the pointer.
        RewardInfo tip(item->rewardId, tableManager);
        LumoFrameWork::EventManager::RewardTipEvent.BroadCastEvent(engine::Vector2(at.x, at.y), &tip);
        return;
    }
    if (!passMgr->TestAddReward(item->rewardId, item->rewardCount, item->index, 0)) return;
    TrackTake(item->rewardId, item->rewardCount);
    // The entry is looked up again after the take, so the cell shows the new state and no pointer
    // from before the call is relied on.
    if (const NetRewardInfo* now = passMgr->GetLockInfos(item->index)) view->ShowFreeState(item->index, *now);
}

// Follows the free cell's path with the paid track's lock and vipState 1. While the track is not
// bought its entries stay locked, and a click gives the tip.
void PassPanel::OnVipItemClick(PassVipItem* item)
{
    PassPanelView* view = TypedView();
    if (item == nullptr || view == nullptr || !m_Started) return;
    const NetRewardInfo* entry = passMgr->GetLockInfos(item->index);
    if (entry == nullptr || entry->isVipLock)
    {
        const engine::Vector3 at = item->GetTransform()->Position();
        RewardInfo tip(item->rewardId, tableManager);
        LumoFrameWork::EventManager::RewardTipEvent.BroadCastEvent(engine::Vector2(at.x, at.y), &tip);
        return;
    }
    if (!passMgr->TestAddReward(item->rewardId, item->rewardCount, item->index, 1)) return;
    // Reached after an accepted take only, so a refused click leaves no tracking point.
    TrackTake(item->rewardId, item->rewardCount);
    if (const NetRewardInfo* now = passMgr->GetLockInfos(item->index)) view->ShowVipState(item->index, *now);
}

// Tracking needs both the tracker and the player data, and without either one the take still
// stands. Gems are reported with a name, the listed keys by id alone, and other reward types are
// not reported.
void PassPanel::TrackTake(std::int32_t rewardId, double count)
{
    if (buyPointMgr == nullptr || _userMgr == nullptr) return;
    switch (static_cast<GameEnum::RewardType>(_userMgr->GetRewardType(rewardId)))
    {
    case GameEnum::RewardType::Gems:
        buyPointMgr->AssetGet(AssetReason, GemsName, rewardId, count);
        break;
    case GameEnum::RewardType::GemsChapterKey:
    case GameEnum::RewardType::CoinChapterKey:
    case GameEnum::RewardType::SweepVillageKey:
    case GameEnum::RewardType::ZhuRuKingKey:
        buyPointMgr->AssetGet(AssetReason, rewardId, count);
        break;
    default:
        break;
    }
}

// rowName is the task id in decimal, as the view wrote it on the row. The result of collecting is
// not returned by the call, so the task's isCollect flag is compared before and after it.
void PassPanel::OnClickTask(const std::string& rowName)
{
    PassPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(rowName.data(), rowName.data() + rowName.size(), id);
    // The whole name has to be a number: "1042" passes, while "1042x", "0" and the empty name of
    // an unused row are turned away.
    if (error != std::errc() || end != rowName.data() + rowName.size() || id == 0) return;
    PassTaskMgr& tasks = passMgr->Tasks();
    const PassLocalTaskInfo* task = tasks.passTaskInfos.GetNetTaskInfoByTaskID(id);
    if (task == nullptr || task->isCollect) return;
    // Where the row stands now: collecting moves the task, and the rows are filled again.
    const engine::GameObject* row = view->TaskRow(id);
    const engine::Vector3 from = row != nullptr ? row->GetTransform()->Position() : engine::Vector3();
    tasks.CollectTaskPos(id);
    // Looked up anew, since collecting can rearrange the tasks. If the flag is still off nothing
    // was collected and no icons fly.
    const PassLocalTaskInfo* after = tasks.passTaskInfos.GetNetTaskInfoByTaskID(id);
    if (after == nullptr || !after->isCollect) return;
    // By now the row may show another task, so its pointer is tested for null only and the flight
    // starts from the position saved earlier.
    if (view->expItemsCtrl != nullptr && view->expItemsStartPos != nullptr && row != nullptr)
        view->expItemsCtrl->FloatTo(FlyExpCount, from, view->expItemsStartPos->Position(), FlyExpSeconds, {},
                                    true, 1.0f, true);
}

// The connections go first, so no manager event reaches the panel while the base is taking it
// down. Clearing m_Started then makes later calls to the refresh methods return early.
void PassPanel::Dispose()
{
    m_Connections.clear();
    m_Started = false;
    CenterScaleOpenPanel::Dispose();
}
