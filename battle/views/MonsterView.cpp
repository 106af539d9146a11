/*
 * Looks up the skeleton right after the base Init, without the fixed-step driver.
 */
#include "battle/views/MonsterView.h"

void MonsterView::Init()
{
    GameView::Init();
    InitSpineView(false);
}
