/*
 * Defines the relic table; races have a separate table.
 */
#include "tables/rows/RelicsTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Relics)
