/*
 * Defines the RingStrengthen table through the shared container macro.
 */
#include "tables/rows/RingStrengthenTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(RingStrengthen)
