/*
 * Defines the relics dungeon level table declared in its header.
 */
#include "tables/rows/RelicsInstanceTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(RelicsInstance)
