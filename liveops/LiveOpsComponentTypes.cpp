#include "liveops/LiveOpsComponentTypes.h"

#include "liveops/dailytask/DailyTaskPanelView.h"
#include "liveops/diary/MagicBookItem.h"
#include "liveops/diary/MagicBookPanel.h"
#include "liveops/diary/MagicTaskPanelView.h"
#include "liveops/gift/FirstChargePanel.h"
#include "liveops/gift/FirstChargePanelView.h"
#include "liveops/gift/MonthlyPanel.h"
#include "liveops/gift/MonthlyPanelView.h"
#include "liveops/gift/PopGiftPanel.h"
#include "liveops/gift/PopGiftPanelView.h"
#include "liveops/lottery/ShopProbabilityItem.h"
#include "liveops/lottery/ShopProbabilityPanelView.h"
#include "liveops/gift/DailyOrWeekGiftItem.h"
#include "liveops/gift/GiftGroupItem.h"
#include "liveops/gift/GiftGroupItemTile.h"
#include "liveops/gift/GiftItem.h"
#include "liveops/gift/ShopGemItem.h"
#include "liveops/lottery/GenerateItem.h"
#include "liveops/lottery/ShopGenerateItem.h"
#include "liveops/luckdraw/LuckyDrawItem.h"
#include "liveops/luckdraw/LuckyDrawPanelView.h"
#include "liveops/pass/PassFreeItem.h"
#include "liveops/pass/PassPanelView.h"
#include "liveops/pass/PassVipItem.h"
#include "liveops/placement/ExtraPanelView.h"
#include "liveops/placement/PlacementPanelView.h"
#include "liveops/sign/SignItem.h"
#include "liveops/sign/SignPanelView.h"
#include "ui/panels/UIManager.h"

void LiveOpsComponentTypes::Register()
{
    SignPanelView::Register();
    SignItem::Register();
    DailyTaskPanelView::Register();
    PlacementPanelView::Register();
    ExtraPanelView::Register();
    LuckyDrawPanelView::Register();
    LuckyDrawItem::Register();
    PassPanelView::Register();
    PassFreeItem::Register();
    PassVipItem::Register();
    ShopProbabilityPanelView::Register();
    ShopProbabilityItem::Register();
    GiftItem::Register();
    GiftGroupItem::Register();
    GiftGroupItemTile::Register();
    DailyOrWeekGiftItem::Register();
    ShopGemItem::Register();
    GenerateItem::Register();
    ShopGenerateItem::Register();
    MagicTaskPanelView::Register();
    MagicBookItem::Register();
    MonthlyPanelView::Register();
    FirstChargePanelView::Register();
    PopGiftPanelView::Register();
    // The hub opens these by name: their classes must be known before the first tap.
    (void)LumoFrameWork::UIManager::NameOf<MagicBookPanel>();
    (void)LumoFrameWork::UIManager::NameOf<MonthlyPanel>();
    (void)LumoFrameWork::UIManager::NameOf<FirstChargePanel>();
    (void)LumoFrameWork::UIManager::NameOf<PopGiftPanel>();
}
