/*
 * Defines the relic race table that RelicsTable's RaceType ids reference.
 */
#include "tables/rows/RelicsRaceTypeTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(RelicsRaceType)
