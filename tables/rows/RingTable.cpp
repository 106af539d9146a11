/*
 * Defines the Ring table, separate from the other Ring-prefixed tables.
 */
#include "tables/rows/RingTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Ring)
