/*
 * Defines the HeroDiary container, whose rows carry nothing but their Id.
 */
#include "tables/rows/HeroDiaryTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(HeroDiary)
