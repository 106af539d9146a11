/*
 * Defines the Attribute container, kept in one source file for the program.
 */
#include "tables/rows/AttributeTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Attribute)
