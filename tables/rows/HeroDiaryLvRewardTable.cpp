/*
 * Defines the HeroDiaryLvReward container, whose rows are loaded but not read.
 */
#include "tables/rows/HeroDiaryLvRewardTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(HeroDiaryLvReward)
