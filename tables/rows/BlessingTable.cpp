/*
 * Defines the Blessing container, which holds the rows for the ad-bought buffs.
 */
#include "tables/rows/BlessingTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Blessing)
