/*
 * Defines the MagicCore container, whose rows are loaded but not read.
 */
#include "tables/rows/MagicCoreTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(MagicCore)
