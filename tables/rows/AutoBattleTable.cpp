/*
 * Defines the AutoBattle container declared at the end of its header.
 */
#include "tables/rows/AutoBattleTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(AutoBattle)
