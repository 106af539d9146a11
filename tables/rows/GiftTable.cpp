/*
 * Defines the container for the gift packs that GiftConfigure rows refer to.
 */
#include "tables/rows/GiftTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Gift)
