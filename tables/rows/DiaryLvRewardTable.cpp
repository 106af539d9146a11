/*
 * Defines the DiaryLvReward container; its rows pair reward ids and counts by index.
 */
#include "tables/rows/DiaryLvRewardTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(DiaryLvReward)
