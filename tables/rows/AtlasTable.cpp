/*
 * Defines the Atlas container, so its table can be registered and loaded.
 */
#include "tables/rows/AtlasTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Atlas)
