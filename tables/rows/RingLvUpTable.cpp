/*
 * Defines the RingLvUp table, whose row has two integer columns.
 */
#include "tables/rows/RingLvUpTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(RingLvUp)
