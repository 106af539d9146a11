/*
 * Connects the equipment view to the player's data. Init wires the view's events for the panel's
 * life, while RegisterEvent follows the player's change events for the time the screen is
 * registered. Taps and the opener's id both go through OnEquipmentClick, which marks the piece in
 * the player's data; RefreshEquipments then rebuilds the models from that data and hands them to
 * the view. The choice is therefore held twice, as selectId and as the piece's own mark, and
 * SelectedOfSlot asks for both before a button acts. Red dots are bound one by one to the nodes of
 * their keys.
 */
#include "screens/equipment/EquipmentPanel.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "player/EquipmentInfo.h"
#include "player/UserMgr.h"
#include "screens/equipment/EquipItemModels.h"
#include "screens/equipment/EquipmentPanelParam.h"
#include "screens/equipment/EquipmentPanelView.h"
#include "startup/audio/AudioMgr.h"
#include "tables/rows/EquipmentTable.h"
#include "tables/rules/GameHelperFormulas.h"
#include "ui/guide/GuideCommandItem.h"
#include "ui/guide/GuideMgr.h"
#include "ui/panels/UIManager.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/redpoint/RedPointSystemMgr.h"
#include "ui/widgets/buttons/ConnectClick.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/lists/BasicSkillItemGridAdapter.h"

#include <vector>

namespace
{

using LumoFrameWork::EventManager;

// The attribution type of the equipment a slot takes (slot + 101).
std::int32_t SlotAttributionType(std::int32_t slotId)
{
    return static_cast<std::int32_t>(GameHelper::GetAttTypeByEquipmentSlot(slotId));
}

std::int32_t AttributionTypeOf(const EquipmentInfo& info)
{
    // A piece without its table row falls back on the attribute type it carries itself.
    return info.Table != nullptr ? info.Table->AttributionType : info.FactorAttType;
}

} // namespace

void EquipmentPanel::Register()
{
    EquipmentPanelView::Register();
    // Known by name from the start, so the hub can open it without seeing the class.
    (void)LumoFrameWork::UIManager::NameOf<EquipmentPanel>();
}

EquipmentPanelView* EquipmentPanel::TypedView() const
{
    return dynamic_cast<EquipmentPanelView*>(LiveView());
}

void EquipmentPanel::Init()
{
    CenterScaleOpenPanel::Init();
    view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("EquipmentPanel.Init: its view is not an EquipmentPanelView; nothing is wired");
        return;
    }
    // Without the player there is no equipment to show: nothing is wired and opens close again.
    if (!Injection::HasRequiredServices("EquipmentPanel", {{"UserMgr", _userMgr}})) return;
    // Open, OpenFinish, Refresh and RegisterEvent test this flag before they use the player, which
    // they then do without a null check.
    m_Started = true;
    std::vector<engine::Connection>& c = m_Connections;
    c.push_back(ConnectClick(view->CloseBtn, this, &EquipmentPanel::OnCloseBtnClick));
    c.push_back(
        view->OnEquipmentClickEvent.Connect([this](const ModelPtr& model) { OnEquipmentClick(model); }));
    c.push_back(ConnectClick(view->EquipBtn, this, &EquipmentPanel::OnEquipBtnClick));
    c.push_back(ConnectClick(view->StrengthBtn, this, &EquipmentPanel::OnStrengthBtnClick));
    c.push_back(ConnectClick(view->StrengthAllBtn, this, &EquipmentPanel::OnStrengthAllBtnClick));
    c.push_back(ConnectClick(view->ToBtn, this, &EquipmentPanel::OnToBtnClick));
    // This event comes after each refill of the grid, the next one only once the grid has
    // initialised itself. Cells drawn later report their dots through the third event, since a
    // cell's key changes with the piece it shows.
    c.push_back(view->EquipmentAdapterViewInitFinishEvent.Connect([this] { OnAdapterViewInitFinish(); }));
    c.push_back(view->AdapterViewsInitFinishEvent.Connect([this] { InitRedPoint(); }));
    c.push_back(view->OnCellRedPointKeyEvent.Connect([this](RedPointItem* dot) { BindRedPoint(dot); }));
}

void EquipmentPanel::RegisterEvent()
{
    CenterScaleOpenPanel::RegisterEvent();
    if (!m_Started) return;
    // Registering twice in a row must not leave two handlers per event, which would redraw the
    // grid twice for each change.
    m_ShownConnections.clear();
    m_ShownConnections.push_back(
        _userMgr->OnEquipmentInfosChangeEvent.Connect([this] { RefreshEquipments(); }));
    m_ShownConnections.push_back(
        _userMgr->OnEquipmentSlotInfoChangeEvent.Connect([this] { RefreshEquipments(); }));
}

void EquipmentPanel::UnRegisterEvent()
{
    m_ShownConnections.clear();
    CenterScaleOpenPanel::UnRegisterEvent();
}

// Call this only once m_Started is set: the slot lookup uses the player without a check. The
// method name is there for the log text alone.
const EquipmentPanelParam* EquipmentPanel::Usable(const Param& param, const char* method) const
{
    const auto* typed = dynamic_cast<const EquipmentPanelParam*>(param.get());
    if (typed == nullptr)
    {
        engine::Log::Error(
            std::string("EquipmentPanel.") + method +
            ": \"EquipmentPanel\" was opened without an EquipmentPanelParam; it shows nothing");
        return nullptr;
    }
    if (_userMgr->GetEquipmentSlotInfo(typed->OpenSlotId) == nullptr)
    {
        engine::Log::Error(std::string("EquipmentPanel.") + method + ": OpenSlotId " +
                           std::to_string(typed->OpenSlotId) + " is no equipment slot; it shows nothing");
        return nullptr;
    }
    return typed;
}

void EquipmentPanel::Open(Param param, engine::Action<> callBack)
{
    // The base open runs first, also for a parameter that is refused below, and it receives
    // callBack; the Close calls that follow pass none.
    CenterScaleOpenPanel::Open(param, std::move(callBack));
    // Not started: Init has said why; the screen goes again.
    if (!m_Started)
    {
        Close(nullptr);
        return;
    }
    // The grid is not hidden by scale for the open: at scale 0 its viewport has no size and
    // the scroll clamps the cells to the list's end. It scales in with the content.
    // Nothing to show: the screen goes again rather than acting on what an earlier open left.
    if (Usable(param, "Open") == nullptr) Close(nullptr);
}

void EquipmentPanel::OpenFinish(Param param)
{
    CenterScaleOpenPanel::OpenFinish(param);
    const EquipmentPanelParam* typed = dynamic_cast<const EquipmentPanelParam*>(param.get());
    if (typed == nullptr || !m_Started) return;
    // The slot has to be set before OnEquipmentClick, which ends in a redraw of the grid for
    // curSlotId.
    curSlotId = typed->OpenSlotId;
    view->ShowSlot(curSlotId);
    // A bare model with just the id takes the same path as a tap, so a choice left by an earlier
    // open is cleared even when SelectId is -1.
    auto model = std::make_shared<Model>();
    model->id = typed->SelectId;
    OnEquipmentClick(model);
    // While the content was scaled to nothing (the close and open tweens) the grid's viewport
    // had no size and its scroll was clamped to the list's end; each open starts at the top.
    if (view->equipViewAdapter != nullptr && view->equipViewAdapter->IsInitialized() &&
        !view->Models().empty())
        view->equipViewAdapter->ScrollTo(0);
}

void EquipmentPanel::Refresh(Param param)
{
    CenterScaleOpenPanel::Refresh(param);
    if (!m_Started) return;
    const EquipmentPanelParam* typed = Usable(param, "Refresh");
    if (typed == nullptr) return;
    // SelectId is not read here: a refresh may change the slot but leaves the player's choice as
    // it is.
    curSlotId = typed->OpenSlotId;
    RefreshEquipments();
}

void EquipmentPanel::OnEquipmentClick(const ModelPtr& model)
{
    // Every earlier choice goes, so only one piece is ever chosen.
    for (const auto& info : _userMgr->AllEquipmentInfos)
    {
        if (info == nullptr || !info->IsSelect) continue;
        info->Select(false);
        info->Refresh();
    }
    // Reset before the lookup, so an unknown id or a null model ends as -1, which SelectedOfSlot
    // takes as no choice.
    selectId = -1;
    if (model != nullptr)
    {
        if (EquipmentInfo* chosen = _userMgr->GetEquipmentInfo(model->id))
        {
            chosen->Select(true);
            chosen->Refresh();
            selectId = model->id;
        }
    }
    RefreshEquipments();
}

void EquipmentPanel::RefreshEquipments()
{
    if (view == nullptr) return;
    std::vector<ModelPtr> models;
    bool anySelected = false;
    // The models are made anew on each call from the pieces of the slot's kind; slot 1, for
    // example, asks for type 102.
    for (EquipmentInfo* info : _userMgr->GetEquipmentInfosByAttributionType(SlotAttributionType(curSlotId)))
    {
        if (info == nullptr) continue;
        models.push_back(EquipItemModels::MakeEquipmentModel(*info, redPointSystemMgr));
        anySelected = anySelected || models.back()->isSelect;
    }
    // The first piece is shown chosen; only a tap (or the opener's id) really chooses it.
    if (!anySelected && !models.empty()) models.front()->isSelect = true;
    // With true the view replaces the grid's items and does not just repaint the visible cells, as
    // the number of pieces may have changed.
    view->RefreshEquipItemInfos(std::move(models), true, curSlotId);
}

EquipmentInfo* EquipmentPanel::SelectedOfSlot() const
{
    if (selectId == -1) return nullptr;
    // The piece is looked up again on each call and nothing is cached. A weapon (type 102) chosen
    // on slot 1 gives nullptr once slot 0 is shown, because that slot asks for 101.
    EquipmentInfo* info = _userMgr->GetEquipmentInfo(selectId);
    if (info == nullptr || !info->IsSelect || AttributionTypeOf(*info) != SlotAttributionType(curSlotId))
        return nullptr;
    return info;
}

void EquipmentPanel::OnEquipBtnClick()
{
    // The first cell can look chosen without being so, as RefreshEquipments marks only its model;
    // the button then does nothing.
    if (SelectedOfSlot() == nullptr) return;
    _userMgr->EquipEquipmentToSlot(curSlotId);
}

void EquipmentPanel::PlayStrengthAudio()
{
    if (audioMgr != nullptr) audioMgr->Play(StrengthAudioId, false, StrengthAudioVolume, {}, true);
}

void EquipmentPanel::OnStrengthBtnClick()
{
    if (SelectedOfSlot() == nullptr) return;
    // The sound answers the press itself; what StrengthEquipment achieves is not looked at here.
    PlayStrengthAudio();
    _userMgr->StrengthEquipment(selectId);
}

std::int32_t EquipmentPanel::StrengthAllType(std::int32_t slotId)
{
    return static_cast<std::int32_t>(slotId == 1 ? GameEnum::AttType::Atk : GameEnum::AttType::Life);
}

std::string EquipmentPanel::StrengthAllTip(std::int32_t slotId, bool levelled)
{
    // The tip is two texts in a row: slot 1 with a level gained joins 11053 and 11055, slot 0
    // without one joins 11054 and 11056.
    return LocalizationExtensions::GetLocalizedString(slotId == 1 ? TipWeaponsAll : TipArmourAll) +
           LocalizationExtensions::GetLocalizedString(levelled ? TipSomeLevelled : TipNoneLevelled);
}

void EquipmentPanel::OnStrengthAllBtnClick()
{
    // This has to run first, since both the wording of the tip and the sound depend on its result.
    const bool levelled = _userMgr->StrengthAllEquipment(StrengthAllType(curSlotId));
    EventManager::TipEvent.BroadCastEvent(StrengthAllTip(curSlotId, levelled));
    if (levelled) PlayStrengthAudio();
}

void EquipmentPanel::OnToBtnClick()
{
    EventManager::UIRedirectEvent.BroadCastEvent(EquipmentDrawRedirectId);
}

void EquipmentPanel::OnCloseBtnClick()
{
    Close(nullptr);
}

void EquipmentPanel::OnAdapterViewInitFinish()
{
    if (view == nullptr || view->equipViewAdapter == nullptr) return;
    // Guide items sit under the grid, so they are looked for after it was filled; inactive ones
    // are left out, and only the first found is given to the guide.
    const std::vector<GuideCommandItem*> items =
        view->equipViewAdapter->GetGameObject()->GetComponentsInChildren<GuideCommandItem>(false);
    if (items.empty() || items.front() == nullptr) return;
    items.front()->IsStatic = true;
    if (guideMgr != nullptr) guideMgr->AddCommand(items.front());
}

void EquipmentPanel::InitRedPoint()
{
    UIViewBase* live = LiveView();
    if (live == nullptr) return;
    // The dots are gathered once, hidden ones included (true), and later runs reuse the list.
    if (!redPointItems) redPointItems = live->GetGameObject()->GetComponentsInChildren<RedPointItem>(true);
    if (redPointSystemMgr == nullptr) return;
    for (RedPointItem* item : *redPointItems)
        BindRedPoint(item);
}

void EquipmentPanel::BindRedPoint(RedPointItem* item)
{
    // Dots without a key or not marked static are passed over, so a caller has to set both before
    // handing a dot in.
    if (redPointSystemMgr == nullptr || item == nullptr || item->RedKey.empty() || !item->IsStatic) return;
    // The connection made below brings later changes only, so the present state is written first.
    item->Refresh(redPointSystemMgr->GeRedPointActive(item->RedKey));
    DotBinding& binding = m_DotBindings[item];
    // Bound once: another run of this step (each time the grid initialises) adds nothing.
    if (binding.connection.Connected() && binding.key == item->RedKey) return;
    binding.key = item->RedKey;
    // A grid cell's dot can move from one piece to another: the old link has to go, or changes of
    // the first piece would show on the second. If the new key has no node, the link stays empty
    // and the next run tries again.
    binding.connection.Disconnect();
    if (RedPointNode* node = redPointSystemMgr->FindNode(item->RedKey))
        binding.connection = node->RednumChangeFunc.Connect(item->NodeCallBack());
    else
        engine::Log::Error("EquipmentPanel.InitRedPoint: the key \"" + item->RedKey +
                           "\" is not in the red-point tree");
}

void EquipmentPanel::Dispose()
{
    // The handlers hold a bare pointer to this panel, so they go before the base class takes the
    // screen down; after that no event of the view, the player or a red-point node can call in.
    m_Connections.clear();
    m_ShownConnections.clear();
    m_DotBindings.clear();
    CenterScaleOpenPanel::Dispose();
    view = nullptr;
    m_Started = false;
}
