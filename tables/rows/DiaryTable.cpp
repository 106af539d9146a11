/*
 * Defines the container that holds the diary event's task rows.
 */
#include "tables/rows/DiaryTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Diary)
