/*
 * Defines the container for the difficulty band names of the main line.
 */
#include "tables/rows/DifficultyTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Difficulty)
