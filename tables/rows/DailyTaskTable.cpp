/*
 * Defines the DailyTask container in one source file, apart from its row class.
 */
#include "tables/rows/DailyTaskTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(DailyTask)
