/*
 * Defines the RingGrade table declared in the matching header.
 */
#include "tables/rows/RingGradeTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(RingGrade)
