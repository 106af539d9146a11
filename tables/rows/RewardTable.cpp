/*
 * Defines the table of items that other tables' reward ids name.
 */
#include "tables/rows/RewardTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Reward)
