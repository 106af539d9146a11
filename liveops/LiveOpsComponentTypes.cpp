#include "liveops/LiveOpsComponentTypes.h"

#include "liveops/dailytask/DailyTaskPanelView.h"
#include "liveops/sign/SignItem.h"
#include "liveops/sign/SignPanelView.h"

void LiveOpsComponentTypes::Register()
{
    SignPanelView::Register();
    SignItem::Register();
    DailyTaskPanelView::Register();
}
