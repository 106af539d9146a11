/*
 * Drives a set of slots and an item grid, where the grid can give way to one item waiting to be
 * put into a slot. The constructor finds the widgets and wires them up; after that the owner
 * pushes slot data and grid models in, and presses go out as signals. Models may arrive before the
 * grid is ready, so they are kept and applied later. The pointer willReplaceOtherCommonInfo marks
 * a running replacement: ReplaceCommonInfo sets it, and the close button or a press on a filled
 * slot clears it.
 */
#include "hub/pages/CommonAdapterView.h"

#include "core/ActionExtentions.h"
#include "core/GameEnum.h"
#include "core/GameHelper.h"
#include "core/GameMath.h"
#include "core/LocalizationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "hub/pages/HubItemPageData.h"
#include "player/EquipBaseInfo.h"
#include "screens/items/EquipmentSlotItem.h"
#include "screens/items/WillReplaceOtherInfoItem.h"
#include "tables/rules/GameHelperQuality.h"
#include "ui/panels/UIViewBase.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"
#include "ui/widgets/lists/ListParts.h"

#include <string>
#include <utility>

namespace
{

// "The total attack bonus of the kind" label.
constexpr std::int32_t TotalFactorTextId = 10996;

std::shared_ptr<engine::Sprite> IconSprite(const UIViewBase* view, const std::string& name)
{
    // Without a view or a name the atlas is not asked, and the caller gets a null sprite to hand
    // to its widget.
    if (view == nullptr || name.empty()) return nullptr;
    return view->GetSprite(name, GameEnum::AtlasType::Icon);
}

} // namespace

CommonAdapterView::CommonAdapterView(engine::Transform* root, UIViewBase* hubView) : viewBase(hubView)
{
    // Without a root the widget pointers stay null and nothing is connected; the methods below
    // check the pointers or loop over an empty slot list.
    if (root == nullptr) return;
    const auto grids =
        GameHelper::GetILRComponentsInChildren<BasicSkillItemGridAdapter::BasicSkillItemGridAdapter>(root,
                                                                                                     true);
    commonViewAdapter = grids.empty() ? nullptr : grids.front();
    commonSlotItems = GameHelper::GetILRComponentsInChildren<EquipmentSlotItem>(root, true);
    GameHelper::GetILRComponentAtPath(root, "OwnInfos/TotalFactorDesTxt", commonTotalFactorDesTxt);
    GameHelper::GetILRComponentAtPath(root, "StrengthBtn", StrengthBtn);
    GameHelper::GetILRComponentAtPath(root, "ToBtn", ToBtn);
    GameHelper::GetILRComponentAtPath(root, "OwnInfos/WillReplaceOtherInfoItem", willReplaceOtherCommonItem);

    if (commonViewAdapter != nullptr)
    {
        // The grid hands over a model and the holder to draw it in. This signal is handled here,
        // while the presses below are passed on unchanged.
        m_Connections.push_back(commonViewAdapter->OnUpdateCellViewsHolderNotify.Connect(
            [this](ModelPtr model, Holder* holder)
            { OnUpdateCommonCellViewsHolder(std::move(model), holder); }));
        m_Connections.push_back(commonViewAdapter->OnItemClickNotify.Connect(
            [this](ModelPtr model) { OnCommonItemClickEvent.Invoke(std::move(model)); }));
        m_Connections.push_back(commonViewAdapter->OnUpBtnClickNotify.Connect(
            [this](ModelPtr model) { OnCommonItemUpClickEvent.Invoke(std::move(model)); }));
        m_Connections.push_back(commonViewAdapter->OnDownBtnClickNotify.Connect(
            [this](ModelPtr model) { OnCommonItemDownClickEvent.Invoke(std::move(model)); }));
    }
    // Only a filled slot reports a press here; an empty slot's press is not connected.
    // The widgets keep these actions; bound through the guard they do nothing once this view
    // part is gone.
    for (EquipmentSlotItem* slot : commonSlotItems)
        slot->OnEquipmentItemClick = m_Lifetime.Bind(this, &CommonAdapterView::OnCommonSlotItem);
    if (willReplaceOtherCommonItem != nullptr)
    {
        willReplaceOtherCommonItem->OnCloseBtnEvent =
            m_Lifetime.Bind(this, &CommonAdapterView::OnWillReplaceOtherCommonItemCloseBtnClick);
        // Starts hidden to match willReplaceOtherCommonInfo, which is null until a replacement
        // begins.
        willReplaceOtherCommonItem->GetGameObject()->SetActive(false);
    }
}

// m_Lifetime is declared last and so is destroyed first: the actions the widgets keep are cut off
// before the other members go.
CommonAdapterView::~CommonAdapterView() = default;

void CommonAdapterView::SetWillReplaceOtherCommonInfo(EquipBaseInfo* info)
{
    // The pointer is borrowed: nothing here frees it, so the item has to outlive the replacement.
    willReplaceOtherCommonInfo = info;
    for (EquipmentSlotItem* slot : commonSlotItems)
        slot->ShowArrow(info != nullptr);
}

void CommonAdapterView::RefreshCommonSlotItem(const std::vector<EquipmentSlotItemData>& slots)
{
    HubItemPageData::ApplySlotDatas(commonSlotItems, slots, viewBase);
    // A slot that opened since keeps the arrow state of a running replacement.
    if (willReplaceOtherCommonInfo != nullptr)
        for (EquipmentSlotItem* slot : commonSlotItems)
            slot->ShowArrow(true);
}

void CommonAdapterView::RefreshCommonItemInfos(std::vector<ModelPtr> models, double totalAtkFactor,
                                               engine::Action<> refreshCbk)
{
    // The factor is a fraction: 0.25 goes to the formatter as 25.0, and the percent sign is added
    // after it.
    if (commonTotalFactorDesTxt != nullptr)
        commonTotalFactorDesTxt->SetText(LocalizationExtensions::GetLocalizedString(TotalFactorTextId) +
                                         GameMath::GetDoubleString(totalAtkFactor * 100.0, true) + "%");
    // Stored before the readiness check, since ApplyItems reads both from the members, either now
    // or when the grid reports ready.
    m_Models = std::move(models);
    m_RefreshCbk = std::move(refreshCbk);
    if (commonViewAdapter == nullptr) return;
    if (commonViewAdapter->IsInitialized())
    {
        ApplyItems();
        return;
    }
    // One wait for the grid, however often the page refreshes before it is ready: the latest
    // models are the ones it shows.
    if (m_WaitingForGrid) return;
    m_WaitingForGrid = true;
    m_GridInitialized = commonViewAdapter->Initialized().Connect(
        [this]
        {
            // Reset before ApplyItems runs the callback, so a refresh made from inside it is not
            // taken for one already waiting.
            m_WaitingForGrid = false;
            m_GridInitialized.Disconnect();
            ApplyItems();
        });
}

void CommonAdapterView::ApplyItems()
{
    if (commonViewAdapter == nullptr) return;
    commonViewAdapter->SetItems(m_Models);
    ActionExtentions::SafeInvoke(m_RefreshCbk);
}

// Null is ignored rather than treated as a cancel; the close handler is what ends a replacement. A
// second call while one is running swaps the waiting item.
void CommonAdapterView::ReplaceCommonInfo(EquipBaseInfo* info)
{
    if (info == nullptr) return;
    if (willReplaceOtherCommonItem != nullptr)
    {
        willReplaceOtherCommonItem->GetGameObject()->SetActive(true);
        const std::string icon = HubItemPageData::IconName(*info);
        willReplaceOtherCommonItem->SetData(info->Id, info->Lv(), info->CurCount(), info->NextLvCost,
                                            IconSprite(viewBase, icon),
                                            IconSprite(viewBase, GameHelper::GetQualityIconStr(info->Id)));
    }
    ShowGrid(false);
    SetWillReplaceOtherCommonInfo(info);
}

// Undoes ReplaceCommonInfo. With nothing waiting it only sets the same state again, so
// OnCommonSlotItem can call it even if a listener has already closed the replacement.
void CommonAdapterView::OnWillReplaceOtherCommonItemCloseBtnClick()
{
    if (willReplaceOtherCommonItem != nullptr) willReplaceOtherCommonItem->GetGameObject()->SetActive(false);
    ShowGrid(true);
    SetWillReplaceOtherCommonInfo(nullptr);
}

void CommonAdapterView::OnCommonSlotItem(std::int32_t equipInfoId, std::int32_t slot)
{
    // Read once before the event, because a listener may change the member. If nothing was waiting
    // and the listener starts a replacement, this local is still null and the new replacement
    // stays open.
    EquipBaseInfo* waiting = willReplaceOtherCommonInfo;
    OnCommonSlotItemClick.Invoke(equipInfoId, slot, waiting);
    // Closed after the event, so listeners still find the replacement running while they handle
    // the press.
    if (waiting != nullptr) OnWillReplaceOtherCommonItemCloseBtnClick();
}

void CommonAdapterView::OnUpdateCommonCellViewsHolder(ModelPtr model, Holder* itemViewsHolder)
{
    if (model == nullptr || itemViewsHolder == nullptr) return;
    if (itemViewsHolder->icon != nullptr && !model->icon.empty())
    {
        itemViewsHolder->icon->SetSprite(IconSprite(viewBase, model->icon));
        // The native size is taken from the sprite, so this must follow SetSprite.
        itemViewsHolder->icon->SetNativeSize();
    }
    ListParts::Show(itemViewsHolder->canLvUp, model->canLevelUp);
    if (itemViewsHolder->lvTxt != nullptr) itemViewsHolder->lvTxt->SetText("LV" + std::to_string(model->lv));
    // With 3 copies of 10 needed this reads 3/10, and the bar below is filled to 0.3.
    if (itemViewsHolder->needCountTxt != nullptr)
        itemViewsHolder->needCountTxt->SetText(std::to_string(model->curCount) + "/" +
                                               std::to_string(model->totalCount));
    if (itemViewsHolder->expFg != nullptr)
        itemViewsHolder->expFg->SetfillAmount(
            HubItemPageData::ProgressFill(model->curCount, model->totalCount));
    if (itemViewsHolder->bg != nullptr)
        itemViewsHolder->bg->SetSprite(IconSprite(viewBase, GameHelper::GetQualityIconStr(model->id)));
    itemViewsHolder->SetData(model->isEquipped, model->isLock, model->isSelect, 1);
}

void CommonAdapterView::ShowGrid(bool show)
{
    if (commonViewAdapter != nullptr) commonViewAdapter->GetGameObject()->SetActive(show);
}
