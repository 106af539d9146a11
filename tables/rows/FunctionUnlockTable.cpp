/*
 * Defines the FunctionUnlock container; its rows can depend on one another through BigType.
 */
#include "tables/rows/FunctionUnlockTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(FunctionUnlock)
