/*
 * Defines the Equipment container, shared by weapon and armour rows.
 */
#include "tables/rows/EquipmentTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Equipment)
