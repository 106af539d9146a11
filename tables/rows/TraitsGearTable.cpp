/*
 * Expands the TraitsGear definition macro, with the row type and container implementation included
 * first.
 */
#include "tables/rows/TraitsGearTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(TraitsGear)
