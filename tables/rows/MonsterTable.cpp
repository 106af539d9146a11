/*
 * Defines the monster art table; the row type stays header-only.
 */
#include "tables/rows/MonsterTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Monster)
