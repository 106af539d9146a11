/*
 * Defines the ArtResource container, whose rows are the art catalogue entries.
 */
#include "tables/rows/ArtResourceTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(ArtResource)
