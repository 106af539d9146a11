/*
 * Defines the container for the sets of equipment, skills or partners.
 */
#include "tables/rows/IllustratedBookTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(IllustratedBook)
