/*
 * Defines the main-line level table declared in the matching header.
 */
#include "tables/rows/MonsterRefreshTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(MonsterRefresh)
