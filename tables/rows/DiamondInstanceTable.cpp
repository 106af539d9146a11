/*
 * Defines the DiamondInstance container; its rows hold per-wave lists beside single values.
 */
#include "tables/rows/DiamondInstanceTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(DiamondInstance)
