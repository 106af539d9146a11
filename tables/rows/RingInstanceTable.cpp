/*
 * Defines the RingInstance table, using the shared container implementation.
 */
#include "tables/rows/RingInstanceTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(RingInstance)
