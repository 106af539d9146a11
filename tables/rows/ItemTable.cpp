/*
 * Defines the Item container, whose rows are loaded but not read.
 */
#include "tables/rows/ItemTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Item)
