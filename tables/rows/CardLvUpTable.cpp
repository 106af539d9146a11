/*
 * Defines the CardLvUp container, so its table can be registered and loaded.
 */
#include "tables/rows/CardLvUpTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(CardLvUp)
