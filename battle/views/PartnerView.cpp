/*
 * Looks up the skeleton right after the base Init, without the fixed-step driver.
 */
#include "battle/views/PartnerView.h"

void PartnerView::Init()
{
    GameView::Init();
    InitSpineView(false);
}
