/*
 * Defines the container for the gem offers declared in the Diamond header.
 */
#include "tables/rows/DiamondTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Diamond)
