/*
 * Expands the Welfare definition macro here, so the container implementation header stays out of
 * the row's header.
 */
#include "tables/rows/WelfareTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Welfare)
