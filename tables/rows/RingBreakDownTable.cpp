/*
 * Defines the RingBreakDown table through the shared container macro.
 */
#include "tables/rows/RingBreakDownTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(RingBreakDown)
