/*
 * Draws one relic group: the selected relic's texts, price and icon, the row of the group's
 * relics, and the state of the equip and strengthen buttons. Init looks up the widgets by path and
 * forwards clicks on the relic cells to OnRelicItemClickEvent. RefreshInfo then redraws from the
 * group it is given and keeps no copy of it, so it has to be called again after a change. The
 * widgets it uses are tested for null, so a template without one of them still shows the rest.
 */
#include "screens/relic/RelicInfoPanelView.h"

#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/GameMathFormat.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "player/RelicInfo.h"
#include "player/RelicItemInfo.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/RelicsRaceTypeTable.h"
#include "tables/rows/RelicsTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RelicItem.h"

namespace
{
constexpr std::int32_t LockedTextId = 10899;
constexpr std::int32_t OwnerTextId = 11183;
constexpr std::int32_t EquippedTextId = 11184;
constexpr std::int32_t EquipTextId = 10887;

// Lets RefreshInfo set its labels without a null test at each one.
void SetText(MyText* text, const std::string& value)
{
    if (text != nullptr) text->SetText(value);
}
} // namespace

void RelicInfoPanelView::Register()
{
    engine::ComponentRegistry::Register<RelicInfoPanelView>(
        "RelicInfoPanelView", [](RelicInfoPanelView& view, const engine::TemplateSettings& s,
                                 engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void RelicInfoPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/ForkTotalTxt", forkTotalTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/NameTxt", nameTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/LvTxt", lvTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/OwnerTxt", ownerTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/DesTxt", desTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/StrengthBtn/CostTxt", costTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/Bottom/TypeNameTxt", typeNameTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/EquipBtn/EquipTxt", equipTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/EquipBtn", EquipBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/StrengthBtn", StrengthBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/NextArrowBtn", NextArrowBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/PreArrowBtn", PreArrowBtn);
    // The same object as EquipBtn, looked up a second time for its image so that it can be tinted.
    GameHelper::GetILRComponentAtPath(root, "Panel/EquipBtn", equipBtnImage);
    GameHelper::GetILRComponentAtPath(root, "Panel/Icon", icon);
    // The old connections and cells are dropped first, so that running Init again does not forward
    // a click twice.
    m_ItemClicks.clear();
    relicItems.clear();
    // The cells come from the template and are not created per relic; their number matters in
    // RefreshInfo.
    if (const engine::Transform* bottom = root->Find("Panel/Bottom"))
        relicItems = bottom->GetGameObject()->GetComponentsInChildren<RelicItem>(true);
    for (RelicItem* item : relicItems)
        m_ItemClicks.push_back(
            item->OnItemClickEvent.Connect([this](int id) { OnRelicItemClickEvent.Invoke(id); }));
}

void RelicInfoPanelView::OnDestroy()
{
    // The cell handlers capture this, so they are cut before the base teardown.
    m_ItemClicks.clear();
    UIViewBase::OnDestroy();
}

void RelicInfoPanelView::RefreshInfo(const RelicInfo* relicInfo, const std::string& forkTotal)
{
    if (relicInfo == nullptr) return;
    const RelicItemInfo* selected = relicInfo->CurSelectItemInfo;
    // With no relic selected nothing is redrawn, not even the points total, and the screen keeps
    // its last content.
    if (selected == nullptr) return;
    const bool locked = selected->IsLock();
    const bool equipped = selected->IsEquipped();
    SetText(forkTotalTxt, forkTotal);
    if (selected->Table != nullptr)
        SetText(nameTxt, LocalizationExtensions::GetLocalizedString(selected->Table->Name));
    // A relic not found yet shows the locked text in place of a level; a found one at level 7
    // shows "Lv7".
    SetText(lvTxt, locked ? LocalizationExtensions::GetLocalizedString(LockedTextId)
                          : "Lv" + std::to_string(selected->Lv()));
    // The two parts are joined without a separator, so any space between them has to come from the
    // texts themselves.
    SetText(ownerTxt, LocalizationExtensions::GetLocalizedString(OwnerTextId) + selected->WillOwnStrFactor());
    // Set for a locked relic too, though the button holding this label is hidden below in that
    // case.
    SetText(costTxt, GameMath::GetDoubleString(selected->NextLvCost, false));
    if (relicInfo->RaceTypeTable != nullptr)
        SetText(typeNameTxt,
                LocalizationExtensions::GetLocalizedString(relicInfo->RaceTypeTable->Decription));
    SetText(desTxt, selected->Des);
    // If no sprite is returned, the icon shown before stays.
    if (icon != nullptr && selected->RelicItemArtResourceTable != nullptr)
        if (auto sprite = GetSprite(selected->RelicItemArtResourceTable->IconId, GameEnum::AtlasType::Icon))
            icon->SetSprite(std::move(sprite));

    // Only a row of the group's own length is filled; another keeps what it showed.
    const auto& items = relicInfo->RelicItemInfos;
    // Relics and cells are paired by position, so the counts must match: 5 cells with 6 relics
    // leaves the row untouched, and neither list is read past its end.
    if (items.size() == relicItems.size())
    {
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            const RelicItemInfo& item = *items[i];
            // Unlike the large icon, a cell is given a null sprite when the relic has no art row.
            relicItems[i]->SetData(
                item.Id(), item.IsLock(), item.IsEquipped(), item.IsSelect(),
                item.RelicItemArtResourceTable != nullptr
                    ? GetSprite(item.RelicItemArtResourceTable->IconId, GameEnum::AtlasType::Icon)
                    : nullptr);
        }
    }

    // Only a relic that is found and not worn can be equipped. In the other cases the button stops
    // responding and its image turns black at an alpha of 100/255, about 0.39.
    const bool canEquip = !equipped && !locked;
    if (EquipBtn != nullptr) EquipBtn->SetInteractable(canEquip);
    if (equipBtnImage != nullptr)
        equipBtnImage->SetColor(canEquip ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                         : engine::Color{0.0f, 0.0f, 0.0f, 100.0f / 255.0f});
    // Locked is tested first, so it decides the label whatever the equipped state says.
    SetText(equipTxt, LocalizationExtensions::GetLocalizedString(locked     ? LockedTextId
                                                                 : equipped ? EquippedTextId
                                                                            : EquipTextId));
    // A relic not found yet cannot be levelled, so the whole button goes, its price label
    // included.
    if (StrengthBtn != nullptr) StrengthBtn->GetGameObject()->SetActive(!locked);
}
