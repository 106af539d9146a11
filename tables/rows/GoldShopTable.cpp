/*
 * Defines the GoldShop container, whose rows are loaded but not read.
 */
#include "tables/rows/GoldShopTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(GoldShop)
