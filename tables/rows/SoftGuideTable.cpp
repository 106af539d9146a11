/*
 * Expands the SoftGuide definition macro in a source file, so including the row's header does not
 * repeat it.
 */
#include "tables/rows/SoftGuideTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(SoftGuide)
