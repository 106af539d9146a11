/*
 * Defines the RelicsEquipType table, whose row has one text column.
 */
#include "tables/rows/RelicsEquipTypeTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(RelicsEquipType)
