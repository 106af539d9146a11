/*
 * Expands the TraitsAttribution definition macro, the source-side partner of the container macro
 * in its header.
 */
#include "tables/rows/TraitsAttributionTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(TraitsAttribution)
