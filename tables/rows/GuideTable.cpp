/*
 * Defines the container for the tutorial steps, which are chained by NextGuideId.
 */
#include "tables/rows/GuideTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Guide)
