/*
 * Defines the RingAttribution table, whose row has two float columns.
 */
#include "tables/rows/RingAttributionTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(RingAttribution)
