/*
 * Defines the DiamondShop container, whose rows are loaded but not read.
 */
#include "tables/rows/DiamondShopTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(DiamondShop)
