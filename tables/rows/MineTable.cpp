/*
 * Defines the mining tool table through the shared container macro.
 */
#include "tables/rows/MineTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Mine)
