/*
 * Finds the widgets of the relic, talent and trait tabs and writes values into them, leaving the
 * decisions to the section that owns it. Init looks the parts up by path and passes the slots'
 * clicks on through the view's own events, so the section connects once instead of to each slot.
 * The refreshers then pair data with slots by position, and skip a list whose length differs from
 * the number of slots. Icons come from the bound view, which is held through a handle.
 */
#include "hub/HubHeroTabsView.h"

#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/GameMathFormat.h"
#include "core/helpers/NumberText.h"
#include "engine/core/GameObject.h"
#include "hub/RelicSlotItem.h"
#include "hub/TraitsGeartLvItem.h"
#include "hub/TraitsItem.h"
#include "player/RelicInfo.h"
#include "player/RelicItemInfo.h"
#include "player/TraitGearInfo.h"
#include "player/TraitItemInfo.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/TraitsAttributionTable.h"
#include "ui/panels/UIViewBase.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

namespace
{
// "Lv {0}" of a race-set badge.
constexpr std::int32_t GearLvTextId = 10904;

// A missing root, path or component gives nullptr, so a template without some part still binds;
// users of the pointer have to test it.
template <class T> T* At(const engine::GameObject* root, const char* path)
{
    if (root == nullptr) return nullptr;
    const engine::GameObject* child = root->Find(path);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

// The list form of At: a missing parent gives an empty list, and the loops over it do nothing.
template <class T> std::vector<T*> Under(const engine::GameObject* root, const char* path)
{
    const engine::GameObject* parent = root != nullptr ? root->Find(path) : nullptr;
    return parent != nullptr ? parent->GetComponentsInChildren<T>(true) : std::vector<T*>{};
}

// Takes a null text quietly, which lets the refreshers write to parts that were not found.
void SetText(MyText* text, const std::string& value)
{
    if (text != nullptr) text->SetText(value);
}
} // namespace

void HubHeroTabsView::Init(UIViewBase& view)
{
    // Drops the relays of an earlier Init first; kept, they would pass one click on twice.
    Dispose();
    m_View = engine::Handle<UIViewBase>(&view);
    const engine::GameObject* root = view.GetGameObject();
    const engine::GameObject* relicTab = root->Find(RelicTabPath);
    const engine::GameObject* spTab = root->Find(SpTabPath);
    const engine::GameObject* traitTab = root->Find(TraitTabPath);

    // The order of this list matters: slot k later shows relic group k.
    relicSlotItems = relicTab != nullptr ? relicTab->GetComponentsInChildren<RelicSlotItem>(true)
                                         : std::vector<RelicSlotItem*>{};
    BookBtn = At<UIButton>(relicTab, "BookBtn");
    FindBtn = At<UIButton>(relicTab, "FindBtn");
    findCostTxt = At<MyText>(relicTab, "FindBtn/CostTxt");
    relicTotalCostTxt = At<MyText>(relicTab, "RelicTotalCostTxt");

    InitSpParts(spTab);

    traitsItems = Under<TraitsItem>(traitTab, "Content");
    geartLvItems = Under<TraitsGeartLvItem>(traitTab, "GearContent");
    ChangeBtn = At<UIButton>(traitTab, "ChangeBtn");
    TraitsBookBtn = At<UIButton>(traitTab, "TraitsBookBtn");
    GearBtn = At<UIButton>(traitTab, "GearBtn");
    traitsCostTotalTxt = At<MyText>(traitTab, "TraitsCostTotalTxt");
    traitsCostTxt = At<MyText>(traitTab, "ChangeBtn/TraitsCostTxt");

    // Each relay captures this view, so its connection is kept in m_ItemClicks, where Dispose can
    // cut it.
    for (RelicSlotItem* item : relicSlotItems)
        m_ItemClicks.push_back(
            item->OnItemClickEvent.Connect([this](int id) { OnRelicItemClickEvent.Invoke(id); }));
    for (TraitsItem* item : traitsItems)
        m_ItemClicks.push_back(
            item->OnItemClickEvent.Connect([this](int uid) { OnTraitsItemClickEvent.Invoke(uid); }));
}

void HubHeroTabsView::Dispose()
{
    // The widgets may be gone with the view: only the relays this view holds are dropped. The
    // sp nodes' click actions call this view's relay, which has no listener once the section let go.
    m_ItemClicks.clear();
}

// Gives nullptr once the view behind the handle is gone, so callers pass on an empty sprite
// instead of reaching a dead view.
std::shared_ptr<engine::Sprite> HubHeroTabsView::Icon(int iconId) const
{
    const UIViewBase* view = m_View.Get();
    return view != nullptr ? view->GetSprite(iconId, GameEnum::AtlasType::Icon) : nullptr;
}

void HubHeroTabsView::RefreshRelicCost(double relicTotal, double cost)
{
    SetText(relicTotalCostTxt, GameMath::GetDoubleString(relicTotal, true));
    SetText(findCostTxt, GameMath::GetDoubleString(cost, true));
}

void HubHeroTabsView::RefreshRelicItems(const std::vector<std::shared_ptr<RelicInfo>>& infos)
{
    // Slot k belongs to entry k, so lists of different length are refused whole rather than filled
    // in part.
    if (infos.empty() || infos.size() != relicSlotItems.size()) return;
    for (std::size_t k = 0; k < infos.size(); ++k)
    {
        const RelicInfo* group = infos[k].get();
        // A group without relics is passed over and its slot keeps what it showed.
        if (group == nullptr || group->RelicItemInfos.empty()) continue;
        const RelicItemInfo* equipped = group->CurEquipRelicItemInfo;
        const int raceIconId =
            group->RelicsRaceArtResourceTable != nullptr ? group->RelicsRaceArtResourceTable->IconId : 0;
        std::shared_ptr<engine::Sprite> raceIcon = Icon(raceIconId);
        // Without an equipped relic, or without its art row, the race icon fills both places. It
        // is copied here, so moving both pointers into SetData below leaves neither empty.
        std::shared_ptr<engine::Sprite> icon =
            equipped != nullptr && equipped->RelicItemArtResourceTable != nullptr
                ? Icon(equipped->RelicItemArtResourceTable->IconId)
                : raceIcon;
        // A relic of level 3 reads "Lv3"; a group with nothing equipped reads "Lv0".
        const std::int32_t lv = equipped != nullptr ? equipped->Lv() : 0;
        relicSlotItems[k]->SetData(group->Id(), group->IsLock, std::move(icon), std::move(raceIcon),
                                   "Lv" + std::to_string(lv));
    }
}

// As with the relics, the counts must match. The entries are dereferenced directly, so each must
// be non-null.
void HubHeroTabsView::RefreshTraitItems(const std::vector<std::unique_ptr<TraitItemInfo>>& infos)
{
    if (infos.size() != traitsItems.size()) return;
    for (std::size_t k = 0; k < infos.size(); ++k)
    {
        const TraitItemInfo& trait = *infos[k];
        // A trait without a table row gets an empty description; its slot is still filled, so lock
        // state and icons stay current.
        const std::string description =
            trait.Table != nullptr ? LocalizationExtensions::GetLocalizedString(trait.Table->Description)
                                   : "";
        const std::string factor = trait.OwnStrFactor();
        traitsItems[k]->SetData(
            trait.UId(), trait.IsLock(),
            trait.GradeArtResourceTable != nullptr ? Icon(trait.GradeArtResourceTable->IconId) : nullptr,
            LocalizationExtensions::FillPlaceholders(description, {factor}),
            trait.RaceArtResourceTable != nullptr ? Icon(trait.RaceArtResourceTable->IconId) : nullptr);
    }
}

void HubHeroTabsView::RefreshGearTraitItems(const std::vector<std::unique_ptr<TraitGearInfo>>& infos)
{
    if (infos.size() != geartLvItems.size()) return;
    // Fetched once for the whole list, as only the number differs: level 3 put into "Lv {0}" gives
    // "Lv 3".
    const std::string format = LocalizationExtensions::GetLocalizedString(GearLvTextId);
    for (std::size_t k = 0; k < infos.size(); ++k)
    {
        const TraitGearInfo& gear = *infos[k];
        const std::string lv = std::to_string(gear.Lv);
        geartLvItems[k]->SetData(LocalizationExtensions::FillPlaceholders(format, {lv}),
                                 gear.TraitRaceArtTable != nullptr ? Icon(gear.TraitRaceArtTable->IconId)
                                                                   : nullptr);
    }
}

// The price on the change button; the player's total goes to another text through RefreshGearCost.
void HubHeroTabsView::RefreshCurGearCost(double cost)
{
    SetText(traitsCostTxt, GameMath::GetDoubleString(cost, false));
}

void HubHeroTabsView::RefreshGearCost(double points)
{
    SetText(traitsCostTotalTxt, GameMath::GetDoubleString(points, false));
}

// Cuts the fraction off instead of rounding, so 4.9 points read "4". The text thus shows 5 no
// sooner than the sp red point's limit of 5.0 is reached.
void HubHeroTabsView::RefreshSpTotal(double spTotal)
{
    std::string text;
    NumberText::AppendInt(text, NumberText::TruncToInt32(spTotal));
    SetText(spTotalTxt, text);
}
