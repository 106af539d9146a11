/*
 * Defines the container for the lucky wheel's settings and its segments.
 */
#include "tables/rows/LuckyDrawTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(LuckyDraw)
