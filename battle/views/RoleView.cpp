/*
 * Looks up the skeleton right after the base Init, without the fixed-step driver.
 */
#include "battle/views/RoleView.h"

void RoleView::Init()
{
    GameView::Init();
    InitSpineView(false);
}
