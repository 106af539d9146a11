/*
 * Defines the container for the start settings of a new player.
 */
#include "tables/rows/GameInitTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(GameInit)
