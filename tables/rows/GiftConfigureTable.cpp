/*
 * Defines the GiftConfigure container; its rows list GiftTable ids for each page.
 */
#include "tables/rows/GiftConfigureTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(GiftConfigure)
