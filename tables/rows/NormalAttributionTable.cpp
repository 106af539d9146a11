/*
 * Defines the factor attribute table, using the shared container implementation.
 */
#include "tables/rows/NormalAttributionTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(NormalAttribution)
