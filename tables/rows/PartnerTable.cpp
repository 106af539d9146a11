/*
 * Defines the partner table; its row fields are in the header.
 */
#include "tables/rows/PartnerTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Partner)
