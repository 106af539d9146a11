/*
 * Registers three component types by calling each one's own static Register in turn.
 */
#include "platform/PlatformComponentTypes.h"

#include "platform/AdsConfirmPanelView.h"
#include "platform/SkipAdIconComp.h"
#include "platform/VerifyPlatform.h"

void PlatformComponentTypes::Register()
{
    AdsConfirmPanelView::Register();
    SkipAdIconComp::Register();
    VerifyPlatform::Register();
}
