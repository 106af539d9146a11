/*
 * Defines the sign-in calendar table through the shared container macro.
 */
#include "tables/rows/SignTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Sign)
