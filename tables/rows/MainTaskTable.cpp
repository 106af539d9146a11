/*
 * Defines the container for the main tasks, which are played one after another.
 */
#include "tables/rows/MainTaskTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(MainTask)
