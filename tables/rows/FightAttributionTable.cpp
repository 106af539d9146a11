/*
 * Defines the container for the attributes that coins strengthen, one row each.
 */
#include "tables/rows/FightAttributionTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(FightAttribution)
