/*
 * Defines the Role table declared in the matching header.
 */
#include "tables/rows/RoleTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Role)
