/*
 * Defines the pass level table with its two reward tracks.
 */
#include "tables/rows/PassesRewardTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(PassesReward)
