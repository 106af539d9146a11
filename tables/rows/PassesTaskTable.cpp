/*
 * Defines the pass task table that PassesTable's DailyTaskId draws from.
 */
#include "tables/rows/PassesTaskTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(PassesTask)
