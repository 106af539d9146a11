/*
 * Defines the container for the grades that equipment rows name by id.
 */
#include "tables/rows/GradeTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Grade)
