/*
 * Defines the Quality table in the same way as the others.
 */
#include "tables/rows/QualityTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Quality)
