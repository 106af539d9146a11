#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Sprite;
} // namespace engine

class CurSpItem;
class MyText;
class RelicInfo;
class RelicSlotItem;
class SpInfo;
class SpItem;
class TraitGearInfo;
class TraitItemInfo;
class TraitsGeartLvItem;
class TraitsItem;
class UIButton;
class UIViewBase;

// The parts of the hero page's relic, sp and trait tabs (tabs 2, 3 and 4 of the page's tab
// control) and how they show the player's relics, talents and traits. Found once under the
// hub's view; a part that is missing is skipped.
class HubHeroTabsView
{
public:
    // The tab roots under the hub's view.
    static constexpr const char* RelicTabPath =
        "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/RelicTab";
    static constexpr const char* SpTabPath = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/SpTab";
    static constexpr const char* TraitTabPath =
        "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/TraitTab";

    // Looks up the parts under the view and relays the slots' presses.
    void Init(UIViewBase& view);
    // Drops the relays.
    void Dispose();

    // Relics.
    void RefreshRelicCost(double relicTotal, double cost);
    // Nothing when the groups do not match the slots one to one.
    void RefreshRelicItems(const std::vector<std::shared_ptr<RelicInfo>>& infos);

    // Talents. Nothing when the nodes do not match the slots one to one.
    void RefreshSpInfos(const std::vector<std::unique_ptr<SpInfo>>& infos);
    void RefreshSelectSpInfo(const SpInfo& spInfo);
    void RefreshSpTotal(double spTotal);

    // Traits. Each list is shown only when it matches its slots one to one.
    void RefreshTraitItems(const std::vector<std::unique_ptr<TraitItemInfo>>& infos);
    void RefreshGearTraitItems(const std::vector<std::unique_ptr<TraitGearInfo>>& infos);
    void RefreshCurGearCost(double cost);
    void RefreshGearCost(double points);

    engine::Signal<HubHeroTabsView, int> OnRelicItemClickEvent;
    engine::Signal<HubHeroTabsView, int> OnSpInfoItemClickEvent;
    // With the trait's uid.
    engine::Signal<HubHeroTabsView, int> OnTraitsItemClickEvent;

    // Relic tab.
    std::vector<RelicSlotItem*> relicSlotItems;
    UIButton* BookBtn = nullptr;
    UIButton* FindBtn = nullptr;
    MyText* findCostTxt = nullptr;
    MyText* relicTotalCostTxt = nullptr;
    // Sp tab.
    std::vector<SpItem*> spItems;
    CurSpItem* curSpItem = nullptr;
    UIButton* ResetBtn = nullptr;
    UIButton* StrengthBtn = nullptr;
    MyText* resetCostTxt = nullptr;
    MyText* strengthCostTxt = nullptr;
    MyText* spTotalTxt = nullptr;
    // Trait tab.
    std::vector<TraitsItem*> traitsItems;
    std::vector<TraitsGeartLvItem*> geartLvItems;
    UIButton* ChangeBtn = nullptr;
    UIButton* TraitsBookBtn = nullptr;
    UIButton* GearBtn = nullptr;
    MyText* traitsCostTotalTxt = nullptr;
    MyText* traitsCostTxt = nullptr;

private:
    // The sp tab's parts, and the relay of its nodes' presses.
    void InitSpParts(const engine::GameObject* spTab);
    std::shared_ptr<engine::Sprite> Icon(int iconId) const;

    engine::Handle<UIViewBase> m_View;
    std::vector<engine::Connection> m_ItemClicks;
};
