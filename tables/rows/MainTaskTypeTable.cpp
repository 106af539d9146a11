/*
 * Defines the MainTaskType container, separate from the MainTask one.
 */
#include "tables/rows/MainTaskTypeTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(MainTaskType)
