/*
 * Expands the TraitsRaceType definition macro in this source file; the row's header carries only
 * the container macro.
 */
#include "tables/rows/TraitsRaceTypeTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(TraitsRaceType)
