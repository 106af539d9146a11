/*
 * Defines the container for the commands that guide steps name by CommandId.
 */
#include "tables/rows/GuideCommandTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(GuideCommand)
