/*
 * Holds the Task table's definition macro, which needs the container implementation header
 * included above it.
 */
#include "tables/rows/TaskTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Task)
