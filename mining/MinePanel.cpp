/*
 * Shows the mining board and turns taps and prop drags into digs. A click is checked by DiggerMgr,
 * locks the input and starts the tool's animation; the dig itself is applied when that animation
 * ends, through FinishDig and ApplyDig. DiggerMgr answers with events that redraw cells or ask for
 * a scroll, and the scroll's end makes it shift its rows. Digs that end during a scroll wait in
 * m_DeferredDigs. Handlers are connected in Init, and m_Started guards the use of the injected
 * services.
 */
#include "mining/MinePanel.h"

#include "core/events/EventManager.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/helpers/GameMathFormat.h"
#include "core/helpers/ToolsTime.h"
#include "core/injection/Injector.h"
#include "core/view/GameHelperSpine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenShortcuts.h"
#include "mining/CubeInfo.h"
#include "core/injection/RequiredServices.h"
#include "mining/DiggerMgr.h"
#include "mining/MinePanelView.h"
#include "player/RewardInfo.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/MineRewardTable.h"
#include "tables/rows/RewardTable.h"
#include "ui/fly/UIFloatItemsCtl.h"
#include "ui/text/MyText.h"
#include "ui/tips/ItemTips.h"
#include "ui/widgets/buttons/ConnectClick.h"
#include "ui/widgets/buttons/UIButton.h"

#include <cmath>
#include <string>
#include <typeinfo>

namespace
{

// Effects are parked here between uses instead of being switched off.
const engine::Vector3 OffScreen{-1000.0f, 0.0f, 0.0f};

void SetText(MyText* text, const std::string& value)
{
    if (text != nullptr) text->SetText(value);
}

void ParkSkeleton(engine::SkeletonGraphic* skeleton)
{
    if (skeleton != nullptr) skeleton->GetTransform()->SetPosition(OffScreen);
}

// Debris delays of the drill's cells: the top two at once, then 0.16 s apart, the rest at 0.8 s.
float DrillDelay(std::size_t i)
{
    if (i <= 1) return 0.0f;
    // Index 2 waits 0.16 s and index 5 waits 0.64 s.
    if (i <= 5) return static_cast<float>(i - 1) * 0.16f;
    return 0.8f;
}

// Leaves the member as it was when the context lacks the type, so that Init can report the missing
// service and the panel can close.
template <class T> void InjectIfHeld(Injection::Injector& injector, T*& member)
{
    if (injector.GetContext().Contains(typeid(T))) injector.Member(member);
}

} // namespace

MinePanel::MinePanel(Param param)
    : CenterScaleOpenPanel(std::move(param)),
      m_PresentationRandom(std::make_shared<UniformRandom>(PresentationSeed))
{
}

// The handlers capture this, so they are disconnected before the panel goes.
MinePanel::~MinePanel()
{
    m_Connections.clear();
    m_Lifetime.Expire();
}

// Null when there is no live view or it is of another type. Delayed callbacks ask again each time
// instead of keeping the pointer.
MinePanelView* MinePanel::TypedView() const
{
    return dynamic_cast<MinePanelView*>(LiveView());
}

void MinePanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    InjectIfHeld(injector, diggerMgr);
    InjectIfHeld(injector, tableManager);
    InjectIfHeld(injector, _userMgr);
}

void MinePanel::Init()
{
    CenterScaleOpenPanel::Init();
    MinePanelView* view = TypedView();
    if (view == nullptr) return;
    // Another Init replaces every handler of the one before.
    m_Connections.clear();
    // Has to be set before RefreshAllData, which does nothing on a panel that is not started.
    m_Started = Injection::HasRequiredServices(
        "MinePanel", {{"DiggerMgr", diggerMgr}, {"TableManager", tableManager}, {"UserMgr", _userMgr}});
    if (!m_Started) return;
    // Emptied first, so that another Init does not list the rows twice.
    allRewardTables.clear();
    const TableRows<RewardTable> rows = tableManager->GetTables<RewardTable>();
    for (std::size_t i = 0; rows && i < rows->size(); ++i)
        if ((*rows)[i] != nullptr) allRewardTables.push_back((*rows)[i]);
    RefreshAllData();
    auto& c = m_Connections;
    c.push_back(view->OnMineClickEvent.Connect([this](CubeItem::CubeItemInfo info) { OnMineClick(info); }));
    c.push_back(
        view->OnMineSelectedEvent.Connect([this](CubeItem::CubeItemInfo info) { OnMineSelected(info); }));
    c.push_back(ConnectClick(view->quitBtn, [this] { CenterScaleOpenPanel::Close(nullptr); }));
    c.push_back(ConnectClick(view->hoeAdBtn, this, &MinePanel::OnAdHoeBtnClick));
    c.push_back(ConnectClick(view->drillAdBtn, this, &MinePanel::OnAdDrillBtnClick));
    c.push_back(ConnectClick(view->bombAdBtn, this, &MinePanel::OnAdBombBtnClick));
    DiggerMgr& mgr = *diggerMgr;
    c.push_back(mgr.RefreshAllMapEvent.Connect([this] { RefreshAllData(); }));
    c.push_back(mgr.RefreshCubeDataEvent.Connect([this](CubeInfo& cube) { RefreshCubeData(cube); }));
    RefreshUI();
    RefreshDeepTxt();
    c.push_back(mgr.OnChangeHoeCDUI.Connect([this](std::int32_t s) { RefreshHoeCDUI(s); }));
    c.push_back(mgr.OnChangeMineUI.Connect([this] { RefreshMineUI(); }));
    c.push_back(mgr.OnChangeHoeUI.Connect([this] { RefreshHoeUI(); }));
    c.push_back(mgr.OnChangeDrillUI.Connect([this] { RefreshDrillUI(); }));
    c.push_back(mgr.OnchangeBombUI.Connect([this] { RefreshBombUI(); }));
    c.push_back(mgr.OnChangeAdDrillUI.Connect([this] { RefershDrillAdBtn(); }));
    c.push_back(mgr.OnchangeAdBombUI.Connect([this] { RefreshBombAdBtn(); }));
    c.push_back(mgr.OnchangeAdHoeUI.Connect([this] { RefreshHoeAdBtn(); }));
    c.push_back(mgr.MoveAnimAction.Connect([this](std::int32_t count) { MoveAllMap(count); }));
    // Starting a drag picks the tool; the hoe can also be picked by a plain click, connected
    // further down.
    c.push_back(view->BeginDragHoe.Connect([this] { OnHoeBtnClick(); }));
    c.push_back(view->BeginDragDrill.Connect([this] { OnDrillBtnClick(); }));
    c.push_back(view->BeginDragBomb.Connect([this] { OnBombBtnClick(); }));
    c.push_back(view->DragingEvent.Connect([this] { OnDragingProp(); }));
    c.push_back(view->EndDragEvent.Connect([this](bool cancel) { OnEndDragProp(cancel); }));
    c.push_back(ConnectClick(view->hoeBtn, this, &MinePanel::OnHoeBtnClick));
    SelectedBtn(HoeType);
    c.push_back(mgr.OnAddRewardEvent.Connect(
        [this](std::int32_t x, std::int32_t y, std::int32_t id, std::int32_t num, bool top)
        { OnAddReward(x, y, id, num, top); }));
    // The drill effect travels between the local heights of the first and the seventh row, taken
    // from the widgets themselves. Without a widget the field keeps its earlier value.
    if (CubeItem* first = view->CubeAt(0, 0)) startDilly = first->GetTransform()->LocalPosition().y;
    if (CubeItem* seventh = view->CubeAt(6, 0)) endDrilly = seventh->GetTransform()->LocalPosition().y;
    // The fly-ups only show what the dig credited, so their draws stay out of the game's.
    for (UIFloatItemsCtl* pool :
         {view->floatItemCtlStone, view->floatItemCtlHoe, view->floatItemCtlDrill, view->floatItemCtlBomb})
        if (pool != nullptr) pool->cosmeticRandom = m_PresentationRandom;
    c.push_back(_userMgr->OnShowCoinChangeEvent.Connect([this](double v) { RefreshCoin(v); }));
    c.push_back(_userMgr->OnShowGemsChangeEvent.Connect([this](double v) { RefreshGem(v); }));
    c.push_back(_userMgr->OnUserLvChangeEvent.Connect([this] { RefreshLv(); }));
    // The events report changes from now on, so the present values are shown by hand once.
    RefreshCoin(_userMgr->ShowCoin());
    RefreshGem(_userMgr->ShowGems());
    RefreshLv();
    mgr.OnFactorChangeEvent();
}

void MinePanel::Open(Param param, engine::Action<> callBack)
{
    CenterScaleOpenPanel::Open(std::move(param), std::move(callBack));
    // Not started: Init has said why; the screen goes again.
    if (!m_Started) CenterScaleOpenPanel::Close(nullptr);
}

void MinePanel::OpenFinish(Param param)
{
    CenterScaleOpenPanel::OpenFinish(std::move(param));
    if (!m_Started) return;
    diggerMgr->OnBalance();
    // Comes after OnBalance, so the hoe display shows the state which that call leaves behind.
    RefreshHoeUI();
}

// With m_Started false, a callback that still arrives leaves DiggerMgr alone.
void MinePanel::Dispose()
{
    m_Connections.clear();
    m_Lifetime.Expire();
    m_Started = false;
    CenterScaleOpenPanel::Dispose();
}

// ---- board ----

void MinePanel::RefreshAllData()
{
    MinePanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    // A scroll ended with the background shifted by whole cells. The rows have moved up by as many
    // in the data, so putting the background back while redrawing keeps the picture in place.
    if (view->mineBg != nullptr) view->mineBg->SetLocalPosition(view->mineBgOP);
    const auto& map = diggerMgr->GetMapInfo();
    for (std::int32_t r = 0; r < MinePanelView::Rows; ++r)
    {
        // Each row by its own length: a short row leaves its other widgets without a cell.
        const auto* row =
            static_cast<std::size_t>(r) < map.size() ? &map[static_cast<std::size_t>(r)] : nullptr;
        // Once a cell is missing, the rest of its row is cleared too; the next row starts afresh.
        bool stopped = false;
        for (std::int32_t c = 0; c < MinePanelView::Columns; ++c)
        {
            CubeItem* widget = view->CubeAt(r, c);
            if (widget == nullptr) continue;
            const CubeInfo* cube = row != nullptr && static_cast<std::size_t>(c) < row->size()
                                       ? (*row)[static_cast<std::size_t>(c)].get()
                                       : nullptr;
            // The shared empty cell fills scrolled-in rows until the next batch is made.
            if (cube == nullptr || cube->x() == -1 || cube->y() == -1) stopped = true;
            if (stopped)
                ClearCube(*widget);
            else
                RefreshCubeData(*cube);
        }
    }
    RefreshDeepTxt();
}

// The id -1 marks a widget without a cell, which OnMineSelected ignores.
void MinePanel::ClearCube(CubeItem& widget)
{
    widget.cubeItemInfo.id = -1;
    widget.isLive = false;
    widget.SetIcon(false);
    widget.SetRewardIcon(false);
    widget.SetLock(false);
    widget.SetLife(0, 0);
}

// The widget is found by the cell's own x and y, so these must already match its place on the
// board. RefreshMoveMapData renumbers the rows for that reason.
void MinePanel::RefreshCubeData(const CubeInfo& cubeInfo)
{
    MinePanelView* view = TypedView();
    if (view == nullptr) return;
    CubeItem* widget = view->CubeAt(cubeInfo.x(), cubeInfo.y());
    if (widget == nullptr) return;
    widget->cubeItemInfo.id = cubeInfo.id();
    widget->isLive = cubeInfo.isLive();
    // A blank cell may be live and still shows no icon; the reward icon below depends on the live
    // state alone, not on blankness.
    if (cubeInfo.isLive() && !cubeInfo.IsBlank())
    {
        std::shared_ptr<engine::Sprite> sprite =
            cubeInfo.isSpecial ? view->ChooseSpecialCube(static_cast<std::int32_t>(cubeInfo.type()),
                                                         cubeInfo.indexOfSpecial())
                               : view->GetSprite(cubeInfo.cubeIconId, GameEnum::AtlasType::Icon);
        widget->SetIcon(std::move(sprite));
    }
    else
    {
        widget->SetIcon(false);
    }
    const MineRewardTable* row = cubeInfo.mineRewardTable;
    if (cubeInfo.isLive() && !cubeInfo.curRewardsIndex().empty() && row != nullptr)
    {
        for (const std::int32_t index : cubeInfo.curRewardsIndex())
        {
            // The indexes come from the cell and the icons from the table, so each index is tested
            // against the row's own list before it is used.
            if (index < 0 || static_cast<std::size_t>(index) >= row->IconId.size())
            {
                engine::Log::Failure("MinePanel.RefreshCubeData: MineRewardTable row " +
                                     std::to_string(row->Id) + " IconId has no entry " +
                                     std::to_string(index) + "; skipped");
                continue;
            }
            widget->SetRewardIcon(
                view->GetSprite(row->IconId[static_cast<std::size_t>(index)], GameEnum::AtlasType::Icon));
        }
    }
    else
    {
        widget->SetRewardIcon(false);
    }
    widget->SetLock(cubeInfo.isLock());
    widget->SetLife(cubeInfo.curLife(), cubeInfo.life);
}

void MinePanel::RefreshDeepTxt()
{
    MinePanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    SetText(view->deepTxt, GameHelper::ToIntString(diggerMgr->GetDeepMap()) + "m");
}

// ---- input ----

bool MinePanel::lockState()
{
    if (lockSelectedMine && m_LastClickTime > 0.0 && m_LastClickTime > engine::Time::RealtimeSinceStartup())
        return true;
    if (lockSelectedMine) m_LastClickTime = -1.0;
    return false;
}

// Remembers the cell under the pointer for the drag markers and the drop. Widgets without a cell
// do not replace the last choice.
void MinePanel::OnMineSelected(CubeItem::CubeItemInfo info)
{
    if (info.id == -1 || lockState()) return;
    curSelectedMine = info;
}

// Starts a dig but does not apply it. The check comes before the lock, so a refused click leaves
// the panel free for the next one.
void MinePanel::OnMineClick(CubeItem::CubeItemInfo info)
{
    if (lockState() || !m_Started) return;
    // The scroll's shift moves every row: a dig asked for now would be applied to the wrong cell.
    if (IsScrolling()) return;
    curSelectedMine = info;
    if (!diggerMgr->CheckDigItem(choiceType, info.id, info.x, info.y)) return;
    // Holds the moment the lock runs out, not the moment of the click. A dig whose animation never
    // reports its end therefore blocks the input for LockSeconds at most.
    m_LastClickTime = engine::Time::RealtimeSinceStartup() + LockSeconds;
    lockSelectedMine = true;
    RefreshAnim(choiceType, info);
}

// Without a hoe in stock the earlier choice stands; the drill and bomb handlers follow the same
// rule.
void MinePanel::OnHoeBtnClick()
{
    if (!m_Started || !diggerMgr->GetPropsStatus(HoeType)) return;
    choiceType = HoeType;
    SelectedBtn(HoeType);
}

void MinePanel::OnDrillBtnClick()
{
    if (!m_Started || !diggerMgr->GetPropsStatus(DrillType)) return;
    choiceType = DrillType;
    SelectedBtn(DrillType);
}

void MinePanel::OnBombBtnClick()
{
    if (!m_Started || !diggerMgr->GetPropsStatus(BombType)) return;
    choiceType = BombType;
    SelectedBtn(BombType);
}

void MinePanel::SelectedBtn(std::int32_t type)
{
    if (MinePanelView* view = TypedView()) view->SelectedBtn(type);
}

// Puts the marker of the dragged tool on the chosen cell. The bomb marker takes the whole
// position, the drill marker just the column's x, since a drill opens the full column whatever row
// it is dropped on.
void MinePanel::OnDragingProp()
{
    MinePanelView* view = TypedView();
    if (view == nullptr) return;
    const CubeItem* cell = view->CubeAt(curSelectedMine.x, curSelectedMine.y);
    if (cell == nullptr) return;
    const engine::Vector3 at = cell->GetTransform()->Position();
    if (choiceType == BombType && view->bombMarker != nullptr)
    {
        view->bombMarker->SetPosition(at);
    }
    else if (choiceType == DrillType && view->drillMarker != nullptr)
    {
        const engine::Vector3 own = view->drillMarker->Position();
        view->drillMarker->SetPosition({at.x, own.y, own.z});
    }
}

void MinePanel::OnEndDragProp(bool cancel)
{
    // Whatever happens to the drop, the next tap digs with the hoe again: a drop that is
    // refused must not leave a drill or bomb chosen behind the hoe's highlight.
    if (!lockState() && !cancel) OnMineClick(curSelectedMine);
    // Must follow OnMineClick, which reads choiceType to know the tool being dropped.
    choiceType = HoeType;
}

// ---- animations ----

void MinePanel::RefreshAnim(std::int32_t type, CubeItem::CubeItemInfo info)
{
    MinePanelView* view = TypedView();
    CubeItem* widget = view != nullptr ? view->CubeAt(info.x, info.y) : nullptr;
    const auto& map = diggerMgr->GetMapInfo();
    DigJob job;
    job.tool = type;
    job.id = info.id;
    job.x = info.x;
    job.y = info.y;
    // Numbers the digs so that ClearLock can tell the latest from an older one still running.
    job.serial = ++m_DigSerial;
    m_LockSerial = job.serial;
    // The job holds the cell weakly: it can follow the cell to another row, but does not keep
    // alive one that has scrolled off the board.
    if (info.x >= 0 && static_cast<std::size_t>(info.x) < map.size() && info.y >= 0 &&
        static_cast<std::size_t>(info.y) < map[static_cast<std::size_t>(info.x)].size())
        job.cell = map[static_cast<std::size_t>(info.x)][static_cast<std::size_t>(info.y)];
    const std::shared_ptr<CubeInfo> cube = job.cell.lock();
    const MineRewardTable* row = cube ? cube->mineRewardTable : nullptr;
    if (cube && row != nullptr && !cube->curRewardsIndex().empty() && widget != nullptr)
    {
        const std::int32_t index = cube->curRewardsIndex().front();
        if (index >= 0 && static_cast<std::size_t>(index) < row->RewardId.size() &&
            static_cast<std::size_t>(index) < row->RewardNum.size())
        {
            // A local object whose address goes out with the event, so a handler must not keep the
            // pointer after the broadcast.
            RewardInfo reward(row->RewardId[static_cast<std::size_t>(index)], tableManager);
            reward.SetCount(row->RewardNum[static_cast<std::size_t>(index)]);
            const engine::Vector3 at = widget->GetTransform()->Position();
            LumoFrameWork::EventManager::AddRewardTipEvent.BroadCastEvent(
                engine::Vector2(at.x, at.y), &reward, diggerMgr->GetBuffInfo(reward.RewardId));
        }
    }
    switch (type)
    {
    case BombType:
        BoomAnimation(job);
        break;
    case DrillType:
        DrillAnimation(job);
        break;
    default:
        HoeAnimation(job);
        break;
    }
    // A drill or bomb serves for one dig; the job already carries its tool, so the reset does not
    // touch the running animation.
    choiceType = HoeType;
}

// A timer made from a tween: it moves a number nobody reads from 0 to 1 and calls done at the end.
// The number is shared with the two lambdas because it has to outlive this call. Without a view
// done is dropped, and a dig waiting on it is not applied.
void MinePanel::Delay(float seconds, std::function<void()> done)
{
    MinePanelView* view = TypedView();
    if (view == nullptr) return;
    auto value = std::make_shared<float>(0.0f);
    engine::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, seconds)
        .SetOwner(view)
        .OnComplete([done = std::move(done)] { done(); });
}

// Plays the animation without looping and then parks the effect. The callback holds a handle, not
// the raw pointer, and ParkSkeleton accepts null.
void MinePanel::PlayOnce(engine::SkeletonGraphic* skeleton, const char* animation, float speed)
{
    if (skeleton == nullptr) return;
    engine::Handle<engine::SkeletonGraphic> handle(skeleton);
    GameHelper::PlayAnim(skeleton, animation, false, speed, [handle] { ParkSkeleton(handle.Get()); });
}

// Shows debris on a cell, at once or after the delay, then calls done. The debris is chosen by the
// cell's type before the wait, since the cell may be gone or changed by then.
void MinePanel::SankaiAnimation(CubeItem* widget, float delay, std::function<void()> done)
{
    MinePanelView* view = TypedView();
    engine::SkeletonGraphic* skeleton = nullptr;
    if (view != nullptr && widget != nullptr && m_Started)
        if (const CubeInfo* cube =
                diggerMgr->GetCubeInfoByAxis(widget->cubeItemInfo.x, widget->cubeItemInfo.y))
            skeleton = view->NextSankai(static_cast<std::int32_t>(cube->type()));
    engine::Handle<engine::SkeletonGraphic> debris(skeleton);
    engine::Handle<CubeItem> cell(widget);
    auto show = [this, debris, cell, done = std::move(done)]
    {
        engine::SkeletonGraphic* live = debris.Get();
        const CubeItem* at = cell.Get();
        if (live != nullptr && at != nullptr)
        {
            live->GetTransform()->SetPosition(at->GetTransform()->Position());
            PlayOnce(live, "Effect", 2.0f);
        }
        // Called even when there was no debris to show, because the hoe's dig is applied from
        // here.
        if (done) done();
    };
    if (delay <= 0.0f)
        show();
    else
        Delay(delay, std::move(show));
}

void MinePanel::HoeAnimation(const DigJob& job)
{
    MinePanelView* view = TypedView();
    CubeItem* widget = view != nullptr ? view->CubeAt(job.x, job.y) : nullptr;
    if (view != nullptr && view->hoeAnim != nullptr && widget != nullptr)
    {
        view->hoeAnim->GetTransform()->SetPosition(widget->GetTransform()->Position());
        PlayOnce(view->hoeAnim, "attack", 1.0f);
    }
    // The dig waits for the debris, so the cell keeps its look until the blow lands.
    SankaiAnimation(widget, HoeDebrisDelay, [this, job] { FinishDig(job); });
}

// Sends the drill down the column, opens the cells on the way and applies the dig after
// DrillSeconds. Until then icons vanish from the widgets alone; the data in DiggerMgr is
// unchanged.
void MinePanel::DrillAnimation(const DigJob& job)
{
    MinePanelView* view = TypedView();
    if (view == nullptr) return;
    CubeItem* widget = view->CubeAt(job.x, job.y);
    if (view->drillAnim != nullptr && widget != nullptr)
    {
        engine::Transform* drill = view->drillAnim->GetTransform();
        const engine::Vector3 cell = widget->GetTransform()->LocalPosition();
        // Column from the tapped cell, height from the first row: the drill starts at the top
        // wherever the tap was.
        drill->SetLocalPosition({cell.x, startDilly, cell.z});
        PlayOnce(view->drillAnim, "Effect", 1.0f);
        engine::Handle<engine::SkeletonGraphic> handle(view->drillAnim);
        engine::DoLocalMoveY(drill, endDrilly, DrillSeconds)
            .SetEase(engine::Ease::Linear)
            .SetOwner(view)
            .OnComplete([handle] { ParkSkeleton(handle.Get()); });
    }
    // Places, not cells: a scroll may free a cell before its debris is due.
    const std::vector<CubeInfo*> opened = diggerMgr->GetDrillCubeItem(job.x, job.y);
    for (std::size_t i = 0; i < opened.size(); ++i)
    {
        // Copied now, because the lambda may run after the pointers in the list have become
        // invalid.
        const std::int32_t x = opened[i]->x();
        const std::int32_t y = opened[i]->y();
        auto open = [this, x, y]
        {
            MinePanelView* live = TypedView();
            CubeItem* cell = live != nullptr ? live->CubeAt(x, y) : nullptr;
            if (cell == nullptr) return;
            cell->SetIcon(false);
            cell->SetRewardIcon(false);
            SankaiAnimation(cell, 0.0f, {});
        };
        // The place in the list sets the delay, so the order of GetDrillCubeItem decides when a
        // cell opens.
        const float delay = DrillDelay(i);
        if (delay <= 0.0f)
            open();
        else
            Delay(delay, std::move(open));
    }
    // Timed like the drill's travel, so the board changes when the drill reaches the bottom.
    Delay(DrillSeconds,
          [this, job]
          {
              if (MinePanelView* live = TypedView()) live->RestartWheels();
              FinishDig(job);
          });
}

// Plays two blasts at the tapped cell and applies the dig after BombSeconds. With no view or
// widget it returns early; the dig is then not applied, and the input comes back when the lock's
// time runs out.
void MinePanel::BoomAnimation(const DigJob& job)
{
    MinePanelView* view = TypedView();
    if (view == nullptr) return;
    CubeItem* widget = view->CubeAt(job.x, job.y);
    if (widget == nullptr) return;
    // Taken once and copied into the callback, so the second blast appears where the first did,
    // even if the board has moved since.
    const engine::Vector3 at = widget->GetTransform()->Position();
    if (view->boomAnim01 != nullptr)
    {
        view->boomAnim01->GetTransform()->SetPosition(at);
        PlayOnce(view->boomAnim01, "Effect", 2.0f);
    }
    Delay(BombSecondBlast,
          [this, at]
          {
              MinePanelView* live = TypedView();
              if (live == nullptr || live->boomAnim02 == nullptr) return;
              live->boomAnim02->GetTransform()->SetPosition(at);
              PlayOnce(live->boomAnim02, "Effect", 1.0f);
          });
    Delay(BombSeconds,
          [this, job]
          {
              if (MinePanelView* live = TypedView()) live->RestartWheels();
              FinishDig(job);
          });
}

void MinePanel::FinishDig(const DigJob& job)
{
    // A shift still to come would move the rows under the dig: it waits for the shift.
    if (IsScrolling())
    {
        // Kept in order of arrival, and the lock stays on until the job is applied or its time
        // runs out.
        m_DeferredDigs.push_back(job);
        return;
    }
    ApplyDig(job);
}

// Digs at the cell's present row, not the one in the job: a cell tapped in row 5 that moved up by
// 2 is dug in row 3. DiggerMgr checks id and stock once more.
void MinePanel::ApplyDig(const DigJob& job)
{
    const std::shared_ptr<CubeInfo> cube = job.cell.lock();
    // The cell it started on, where it stands now; gone when a scroll took it off the board.
    if (cube != nullptr && cube->x() >= 0 && m_Started)
        diggerMgr->MineClickDigItem(job.tool, job.id, cube->x(), cube->y());
    // Also done when the cell is gone, otherwise the input would stay locked until the time limit.
    ClearLock(job.serial);
}

// If dig 7 ends after dig 8 has started, m_LockSerial is 8 and the call for 7 changes nothing.
void MinePanel::ClearLock(std::uint64_t serial)
{
    // Only the latest dig's end frees the lock: an older animation that outlived its lock
    // does not free the lock of the dig that started after it.
    if (serial != m_LockSerial) return;
    m_LastClickTime = -1.0;
    lockSelectedMine = false;
}

// ---- scrolling ----

void MinePanel::MoveAllMap(std::int32_t count)
{
    MinePanelView* view = TypedView();
    if (view == nullptr || view->mineBg == nullptr || count <= 0)
    {
        // Without the board nothing moves, but the rows still shift.
        if (count > 0 && m_Started) diggerMgr->RefreshMoveMapDataByMoveCount(count);
        return;
    }
    view->RestartWheels();
    // Counted up before the tween starts, so a dig that finishes in the meantime finds the scroll
    // under way.
    ++m_PendingShifts;
    const float y = view->mineBg->LocalPosition().y;
    // The target is count cells above the present position: a count of 3 slides the board by three
    // times CellStep.
    view->moveTweener = engine::DoLocalMoveY(
        view->mineBg, y + static_cast<float>(count) * MinePanelView::CellStep, ScrollSeconds);
    view->moveTweener.SetOwner(view).OnComplete([this, count] { AnimFinfishCB(count); });
}

// Ends one scroll. The rows are shifted, and the board thereby redrawn, before the count goes
// down, so waiting digs meet the new rows. With another scroll still running, they wait on.
void MinePanel::AnimFinfishCB(std::int32_t count)
{
    if (m_Started) diggerMgr->RefreshMoveMapDataByMoveCount(count);
    if (m_PendingShifts > 0) --m_PendingShifts;
    if (m_PendingShifts > 0) return;
    std::vector<DigJob> waiting;
    // Swapped into a local list because a dig applied below can start a new scroll at once. The
    // jobs after it then go back into m_DeferredDigs, which must not be the list being walked.
    waiting.swap(m_DeferredDigs);
    for (const DigJob& job : waiting)
        FinishDig(job);
}
