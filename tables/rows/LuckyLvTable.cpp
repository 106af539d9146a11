/*
 * Defines the LuckyLv container; level 1, for example, is the row with id 101.
 */
#include "tables/rows/LuckyLvTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(LuckyLv)
