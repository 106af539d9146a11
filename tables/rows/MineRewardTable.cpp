/*
 * Defines the table of cube kinds and their break rewards.
 */
#include "tables/rows/MineRewardTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(MineReward)
