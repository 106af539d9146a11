/*
 * Defines the idle reward table declared in the matching header.
 */
#include "tables/rows/PlacementTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Placement)
