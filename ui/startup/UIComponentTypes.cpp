/*
 * Gathers the registration of the UI component types in one call, so that startup code can make
 * them known to the component registry before views are built from templates that name them.
 */
#include "ui/startup/UIComponentTypes.h"

#include "ui/adapt/AdaptBg.h"
#include "ui/adapt/AdaptSpineBg.h"
#include "ui/adapt/AdaptUICanvas.h"
#include "ui/adapt/AdapterAnchor.h"
#include "ui/adapt/CheckFrame.h"
#include "ui/adapt/MainCameraAdapt.h"
#include "ui/dialogs/LanguagePanelView.h"
#include "ui/dialogs/MessagePanelView.h"
#include "ui/fly/UIFloatItem.h"
#include "ui/guide/GuideComponents.h"
#include "ui/fly/UIFloatItemsCtl.h"
#include "ui/panels/UIMgrView.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/text/MyText.h"
#include "ui/text/MyToggle.h"
#include "ui/text/MyToggleGroup.h"
#include "ui/text/MyToggleText.h"
#include "ui/tips/AddRewardTipItem.h"
#include "ui/tips/ItemTips.h"
#include "ui/tips/ItemTipsItem.h"
#include "ui/tips/RewardTipItem.h"
#include "ui/tips/TipItem.h"
#include "ui/tips/TipPanelView.h"
#include "ui/widgets/WidgetComponentTypes.h"

// A new component type needs its include above and a call in this list, unless a group registered
// here already covers it.
void UIComponentTypes::Register()
{
    LumoFrameWork::UIMgrView::Register();
    // MyText and MyToggle each hand the registry a name and a function that fills the component
    // from its template settings. The calls in this list pass nothing to one another.
    MyText::Register();
    MyToggle::Register();
    MyToggleGroup::Register();
    MyToggleText::Register();
    TipPanelView::Register();
    TipItem::Register();
    ItemTips::Register();
    ItemTipsItem::Register();
    RewardTipItem::Register();
    AddRewardTipItem::Register();
    UIFloatItemsCtl::Register();
    UIFloatItem::Register();
    AdaptUICanvas::Register();
    MainCameraAdapt::Register();
    AdaptBg::Register();
    AdaptSpineBg::Register();
    AdapterAnchor::Register();
    CheckFrame::Register();
    // Buttons, cells, adapters and small widgets (the root's reward bubble has a close button).
    WidgetComponentTypes::Register();
    GuideComponents::Register();
    RedPointItem::RegisterComponent();
    MessagePanelView::Register();
    LanguagePanelView::Register();
}
