/*
 * Defines the dungeon entry table, named without its Table suffix.
 */
#include "tables/rows/MapTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Map)
