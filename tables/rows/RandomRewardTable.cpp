/*
 * Defines the random box table through the shared container macro.
 */
#include "tables/rows/RandomRewardTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(RandomReward)
