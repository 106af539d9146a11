/*
 * Defines the partner race table that PartnerTable's RaceType ids reference.
 */
#include "tables/rows/PartnerRaceTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(PartnerRace)
