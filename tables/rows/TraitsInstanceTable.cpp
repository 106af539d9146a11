/*
 * Expands the TraitsInstance definition macro under the same name the header gives its container
 * macro.
 */
#include "tables/rows/TraitsInstanceTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(TraitsInstance)
