/*
 * Defines the container for the hero rows, whose Id also selects their art.
 */
#include "tables/rows/HeroTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Hero)
