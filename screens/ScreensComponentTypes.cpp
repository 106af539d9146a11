#include "screens/ScreensComponentTypes.h"

#include "screens/items/ItemsComponentTypes.h"
#include "screens/equipment/EquipmentPanel.h"
#include "screens/iteminfo/EquipInfoPanel.h"
#include "screens/rewards/CommonRewardGate.h"
#include "screens/rewards/CommonRewardPanelView.h"
#include "screens/rewards/RewardPanelView.h"
#include "screens/setting/SettingPanelView.h"

void ScreensComponentTypes::Register()
{
    RewardPanelView::Register();
    CommonRewardPanelView::Register();
    SettingPanelView::Register();
    CommonRewardGate::Install();
    ItemsComponentTypes::Register();
    EquipmentPanel::Register();
    EquipInfoPanel::Register();
}
