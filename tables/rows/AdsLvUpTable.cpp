/*
 * Defines the AdsLvUp container that its header declares beside the row class.
 */
#include "tables/rows/AdsLvUpTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(AdsLvUp)
