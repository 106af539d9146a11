/*
 * Expands the TechTree definition macro here, keeping the container implementation header out of
 * the row's header.
 */
#include "tables/rows/TechTreeTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(TechTree)
