/*
 * Defines the container for the gold dungeon's levels, each with one monster.
 */
#include "tables/rows/GoldInstanceTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(GoldInstance)
