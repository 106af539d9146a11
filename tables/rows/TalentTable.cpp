/*
 * Expands the Talent definition macro once here, apart from the header's container macro.
 */
#include "tables/rows/TalentTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Talent)
