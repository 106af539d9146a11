/*
 * Defines the season pass table, separate from its levels and tasks.
 */
#include "tables/rows/PassesTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Passes)
