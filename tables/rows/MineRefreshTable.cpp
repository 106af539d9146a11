/*
 * Defines the table that picks cubes for new board rows.
 */
#include "tables/rows/MineRefreshTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(MineRefresh)
