#include "screens/ScreensComponentTypes.h"

#include "screens/illustratedbook/BookItem.h"
#include "screens/illustratedbook/IllustratedBookPanel.h"
#include "screens/illustratedbook/IllustratedBookPanelView.h"
#include "screens/illustratedbook/IllustratedItem.h"
#include "screens/items/ItemsComponentTypes.h"
#include "screens/rewards/CommonRewardGate.h"
#include "screens/rewards/CommonRewardPanelView.h"
#include "screens/rewards/RewardPanelView.h"
#include "screens/research/ResearchItem.h"
#include "screens/research/ResearchPanel.h"
#include "screens/research/ResearchPanelView.h"
#include "screens/research/ResearchSelectedItem.h"
#include "screens/setting/SettingPanelView.h"
#include "ui/panels/UIManager.h"

void ScreensComponentTypes::Register()
{
    RewardPanelView::Register();
    CommonRewardPanelView::Register();
    SettingPanelView::Register();
    CommonRewardGate::Install();
    ItemsComponentTypes::Register();
    ResearchItem::Register();
    ResearchSelectedItem::Register();
    ResearchPanelView::Register();
    IllustratedItem::Register();
    BookItem::Register();
    IllustratedBookPanelView::Register();
    // The hub opens these by name.
    LumoFrameWork::UIManager::NameOf<ResearchPanel>();
    LumoFrameWork::UIManager::NameOf<IllustratedBookPanel>();
}
