/*
 * Calls the static Register of the panel and item types included above, in one fixed sequence with
 * no condition or state of its own. Each class does its own registration, so this function only
 * gathers the calls in one place. A further type for these screens needs both its header included
 * here and its call added to the list.
 */
#include "liveops/LiveOpsComponentTypes.h"

#include "liveops/dailytask/DailyTaskPanelView.h"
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
}
