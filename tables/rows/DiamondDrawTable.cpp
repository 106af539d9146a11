/*
 * Defines the container for the DiamondDraw rows, which hold only whole numbers.
 */
#include "tables/rows/DiamondDrawTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(DiamondDraw)
