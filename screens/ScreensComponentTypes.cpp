#include "screens/ScreensComponentTypes.h"

#include "screens/items/ItemsComponentTypes.h"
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
}
