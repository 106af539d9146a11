/*
 * Defines the RingMonsterRefresh table; its row fields are in the header.
 */
#include "tables/rows/RingMonsterRefreshTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(RingMonsterRefresh)
