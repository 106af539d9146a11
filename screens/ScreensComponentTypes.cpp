/*
 * Makes the shared screens known to the engine from a single call. Register runs through the
 * component types that templates refer to, installs the reward gate, and makes the names of panels
 * known to the UIManager. It keeps no state of its own and just forwards to each class. It has to
 * run before the hub opens one of these panels by name.
 */
#include "screens/ScreensComponentTypes.h"

#include "screens/blessing/BlessingPanel.h"
#include "screens/herochange/HeroChangePanel.h"
#include "screens/illustratedbook/BookItem.h"
#include "screens/illustratedbook/IllustratedBookPanel.h"
#include "screens/illustratedbook/IllustratedBookPanelView.h"
#include "screens/illustratedbook/IllustratedItem.h"
#include "screens/items/ItemsComponentTypes.h"
#include "screens/equipment/EquipmentPanel.h"
#include "screens/iteminfo/EquipInfoPanel.h"
#include "screens/rewards/CommonRewardGate.h"
#include "screens/rewards/CommonRewardPanelView.h"
#include "screens/rewards/RewardPanelView.h"
#include "screens/research/ResearchItem.h"
#include "screens/research/ResearchPanel.h"
#include "screens/research/ResearchPanelView.h"
#include "screens/research/ResearchSelectedItem.h"
#include "screens/setting/SettingPanelView.h"
#include "screens/relic/RelicBookPanel.h"
#include "screens/relic/RelicBookPanelView.h"
#include "screens/relic/RelicInfoPanel.h"
#include "screens/relic/RelicInfoPanelView.h"
#include "screens/relic/RelicItemInfoPanel.h"
#include "screens/relic/RelicItemInfoPanelView.h"
#include "screens/traits/TraitsBookPanel.h"
#include "screens/traits/TraitsBookPanelView.h"
#include "screens/traits/TraitsGearItem.h"
#include "screens/traits/TraitsGearPanel.h"
#include "screens/traits/TraitsGearPanelView.h"
#include "ui/panels/UIManager.h"

void ScreensComponentTypes::Register()
{
    RewardPanelView::Register();
    CommonRewardPanelView::Register();
    SettingPanelView::Register();
    // Unlike its neighbours, this call installs the panel hook.
    CommonRewardGate::Install();
    ItemsComponentTypes::Register();
    // The relic and trait views are registered here, while the names of their panels follow
    // separately below.
    RelicBookPanelView::Register();
    RelicInfoPanelView::Register();
    RelicItemInfoPanelView::Register();
    TraitsBookPanelView::Register();
    TraitsGearPanelView::Register();
    TraitsGearItem::Register();
    // The hub (a later library) opens these by name: make their names known.
    LumoFrameWork::UIManager::NameOf<RelicBookPanel>();
    LumoFrameWork::UIManager::NameOf<RelicInfoPanel>();
    LumoFrameWork::UIManager::NameOf<RelicItemInfoPanel>();
    LumoFrameWork::UIManager::NameOf<TraitsBookPanel>();
    LumoFrameWork::UIManager::NameOf<TraitsGearPanel>();
    // BlessingPanel::Register covers both its view and its panel name, so that panel has no NameOf
    // line in this method.
    HeroChangePanel::Register();
    BlessingPanel::Register();
    EquipmentPanel::Register();
    EquipInfoPanel::Register();
    ResearchItem::Register();
    ResearchSelectedItem::Register();
    // The research and book views are registered here, and their panels are named at the end.
    ResearchPanelView::Register();
    IllustratedItem::Register();
    BookItem::Register();
    IllustratedBookPanelView::Register();
    // The hub opens these by name.
    LumoFrameWork::UIManager::NameOf<ResearchPanel>();
    LumoFrameWork::UIManager::NameOf<IllustratedBookPanel>();
}
