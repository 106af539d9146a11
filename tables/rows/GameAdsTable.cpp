/*
 * Defines the container for the rewarded-ad placements and their daily limits.
 */
#include "tables/rows/GameAdsTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(GameAds)
