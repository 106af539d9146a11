/*
 * Expands the Traits definition macro here, after the row type and the container implementation
 * are included.
 */
#include "tables/rows/TraitsTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Traits)
