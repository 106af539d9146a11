/*
 * Draws the equipment grid and the card of the chosen piece from a list of models, and reports
 * taps and grid progress through events. RefreshEquipItemInfos is the way in: it stores the
 * models, then fills the grid at once or, while the grid is not ready, as soon as it has
 * initialised. The grid calls back for the cells it draws, and OnUpdateCellViewsHolder writes the
 * model into them. The view changes no selection itself: a tap goes out as an event, and the new
 * choice comes back as isSelect in the next list.
 */
#include "screens/equipment/EquipmentPanelView.h"

#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/view/GameHelperView.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "screens/equipment/EquipItemModels.h"
#include "screens/items/CurEquipItem.h"
#include "tables/rules/GameHelperKeys.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"
#include "ui/widgets/lists/ListParts.h"

#include <utility>

namespace
{

// Text ids for the label that FillCard puts before both bonuses of a piece.
constexpr std::int32_t WeaponBonusLabel = 11180;
constexpr std::int32_t ArmourBonusLabel = 11181;
constexpr std::int32_t WeaponAttType = static_cast<std::int32_t>(GameEnum::AttType::Atk);

} // namespace

void EquipmentPanelView::Register()
{
    engine::ComponentRegistry::Register<EquipmentPanelView>(
        "EquipmentPanelView", [](EquipmentPanelView& view, const engine::TemplateSettings& s,
                                 engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void EquipmentPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/Content/Equipments/EquipViewAdapter", equipViewAdapter);
    GameHelper::GetILRComponentAtPath(root, "Panel/Content/CurEquipItem", curEquipItem);
    GameHelper::GetILRComponentAtPath(root, "Panel/Content/Title", titleTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/Content/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/Content/CurEquipItem/Views/EquipBtn", EquipBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/Content/CurEquipItem/Views/StrengthBtn", StrengthBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/Content/StrengthSkillBtn", StrengthAllBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/Content/ToBtn", ToBtn);
    // Both dots belong to the strengthen-all button; without it they stay null and ShowSlot skips
    // them.
    if (StrengthAllBtn != nullptr)
    {
        redPoint0 = StrengthAllBtn->GetTransform()->Find("RedPoint0");
        redPoint1 = StrengthAllBtn->GetTransform()->Find("RedPoint1");
    }
    if (equipViewAdapter == nullptr) return;
    m_Connections.push_back(equipViewAdapter->OnUpdateCellViewsHolderNotify.Connect(
        [this](const ModelPtr& model, Holder* holder) { OnUpdateCellViewsHolder(model, holder); }));
    m_Connections.push_back(
        equipViewAdapter->OnItemClickNotify.Connect([this](const ModelPtr& model) { OnItemClick(model); }));
}

void EquipmentPanelView::ShowSlot(std::int32_t slotId)
{
    // The numbers in the names are not slot ids: slot 1 shows RedPoint0 and slot 0 shows
    // RedPoint1. For any other slot both are hidden.
    if (redPoint0 != nullptr) GameHelper::Show(redPoint0->GetGameObject(), slotId == 1);
    if (redPoint1 != nullptr) GameHelper::Show(redPoint1->GetGameObject(), slotId == 0);
}

const char* EquipmentPanelView::TitleOf(std::int32_t slotId)
{
    return slotId == 1 ? "武器" : "防具";
}

void EquipmentPanelView::RefreshEquipItemInfos(std::vector<ModelPtr> newModels, bool resetModels,
                                               std::int32_t slotId)
{
    // Stored before the grid is looked at, because the handler below reads this member when it
    // finally runs: of several refreshes made while waiting, the last list is the one drawn.
    models = std::move(newModels);
    if (equipViewAdapter != nullptr)
    {
        if (equipViewAdapter->IsInitialized())
        {
            if (resetModels)
                EquipmentInitFinish();
            else
                RefreshInViews();
        }
        else
        {
            m_GridInitialized = equipViewAdapter->Initialized().Connect(
                [this]
                {
                    // Needed just once, as later refreshes find the grid initialised and fill it
                    // directly.
                    m_GridInitialized.Disconnect();
                    EquipmentInitFinish();
                    // Raised after the fill, so that a listener searching the view for red dots
                    // finds the cells' dots as well.
                    AdapterViewsInitFinishEvent.Invoke();
                });
        }
    }
    if (titleTxt != nullptr) titleTxt->SetText(TitleOf(slotId));
}

void EquipmentPanelView::EquipmentInitFinish()
{
    if (equipViewAdapter != nullptr) equipViewAdapter->SetItems(models);
    // The card always follows the selected model, also when it shows that piece already: its
    // level and copies may have changed, and the selected cell may be out of view.
    for (const ModelPtr& model : models)
    {
        if (model != nullptr && model->isSelect)
        {
            FillCard(*model);
            break;
        }
    }
    // Comes last because the panel's handler looks for guide items among the grid's cells, which
    // need their items first.
    EquipmentAdapterViewInitFinishEvent.Invoke();
}

void EquipmentPanelView::RefreshInViews()
{
    if (equipViewAdapter == nullptr) return;
    for (int i = 0; i < equipViewAdapter->GetNumVisibleCells(); ++i)
    {
        auto* holder = dynamic_cast<Holder*>(equipViewAdapter->GetCellViewsHolder(i));
        if (holder == nullptr) continue;
        const int index = holder->ItemIndex();
        // A cell may still stand for an index the new list no longer has: with 5 models, a cell at
        // index 5 or above is left as it was.
        if (index < 0 || index >= static_cast<int>(models.size())) continue;
        OnUpdateCellViewsHolder(models[static_cast<std::size_t>(index)], holder);
    }
}

// Runs for a cell when the grid draws it and again from RefreshInViews. The same cell may have
// shown another piece before, so its marks are written in both directions, on as well as off.
void EquipmentPanelView::OnUpdateCellViewsHolder(const ModelPtr& model, Holder* itemViewsHolder)
{
    if (model == nullptr || itemViewsHolder == nullptr) return;
    if (RedPointItem* dot = itemViewsHolder->redPointItem)
    {
        // The flag and key have to be set before the event below, since the panel ignores a dot
        // that is not static or has no key.
        dot->IsStatic = true;
        dot->RedKey =
            GameHelper::GetEquipmentRedSysKey(model->id, static_cast<GameEnum::AttType>(model->attType));
        dot->Refresh(model->activeRedPoind);
        OnCellRedPointKeyEvent.Invoke(dot);
    }
    ListParts::Show(itemViewsHolder->upBtn, false);
    ListParts::Show(itemViewsHolder->downBtn, false);
    ListParts::Show(itemViewsHolder->canLvUp, model->canLevelUp);
    if (itemViewsHolder->icon != nullptr && !model->icon.empty())
    {
        itemViewsHolder->icon->SetSprite(GetSprite(model->icon, GameEnum::AtlasType::Icon));
        // The native size is taken from the current sprite, so this has to follow SetSprite.
        itemViewsHolder->icon->SetNativeSize();
    }
    if (itemViewsHolder->lvTxt != nullptr)
        itemViewsHolder->lvTxt->SetText(EquipItemModels::LvText(model->lv));
    if (itemViewsHolder->needCountTxt != nullptr)
        itemViewsHolder->needCountTxt->SetText(
            EquipItemModels::CountText(model->curCount, model->totalCount));
    if (itemViewsHolder->bg != nullptr)
        itemViewsHolder->bg->SetSprite(
            GetSprite(EquipItemModels::EquipmentBgName(model->id), GameEnum::AtlasType::Icon));
    if (itemViewsHolder->expFg != nullptr)
        itemViewsHolder->expFg->SetfillAmount(
            EquipItemModels::ProgressFill(model->curCount, model->totalCount));
    // The cell's marks (selection frame, lock, equipped) lie over its button: only the button
    // takes taps, so a chosen, locked or equipped piece can be chosen too.
    if (itemViewsHolder->clickBtn != nullptr)
    {
        const engine::GameObject* button = itemViewsHolder->clickBtn->GetGameObject();
        // Hidden images are included (true), because a mark that is off now may be switched on
        // later and would then cover the button.
        if (engine::GameObject* root = itemViewsHolder->Root())
            for (engine::Image* image : root->GetComponentsInChildren<engine::Image>(true))
                if (image != nullptr && image->GetGameObject() != button && image->RaycastTarget())
                    image->SetRaycastTarget(false);
    }
    itemViewsHolder->SetData(model->isEquipped, model->isLock, model->isSelect, 0);
    // RefreshInViews does not search the list for the chosen model, so on that path this line is
    // what brings the card up to date.
    if (model->isSelect) FillCard(*model);
}

void EquipmentPanelView::FillCard(const Model& model)
{
    if (curEquipItem == nullptr) return;
    // One label serves both bonuses: a piece of the attack type gets text 11180 before its owner
    // bonus and before its equip bonus, any other type gets 11181.
    const std::string label = LocalizationExtensions::GetLocalizedString(
        model.attType == WeaponAttType ? WeaponBonusLabel : ArmourBonusLabel);
    // An empty icon name is passed on as a null sprite instead of being looked up in the atlas.
    curEquipItem->SetData(model.id, model.lv, label + model.ownerFactor, label + model.equipFactor,
                          model.curCount, model.totalCount, model.des,
                          model.icon.empty() ? nullptr : GetSprite(model.icon, GameEnum::AtlasType::Icon),
                          GetSprite(EquipItemModels::EquipmentBgName(model.id), GameEnum::AtlasType::Icon),
                          model.gradeDes, model.gradeColor);
}

void EquipmentPanelView::OnItemClick(const ModelPtr& model)
{
    // The cell is not marked here; the frame moves only when the listener sends new models.
    if (model != nullptr) OnEquipmentClickEvent.Invoke(model);
}

void EquipmentPanelView::Dispose()
{
    // The grid's handlers go first, as they point to this view and would otherwise run against
    // cleared members.
    m_Connections.clear();
    // A grid that has not initialised yet still holds this handler, so it is cut separately.
    m_GridInitialized.Disconnect();
    models.clear();
    EquipmentAdapterViewInitFinishEvent.Clear();
    AdapterViewsInitFinishEvent.Clear();
    OnEquipmentClickEvent.Clear();
    equipViewAdapter = nullptr;
    curEquipItem = nullptr;
    UIViewBase::Dispose();
}
