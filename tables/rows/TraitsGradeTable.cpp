/*
 * Expands the TraitsGrade definition macro outside the header, so files using the row do not
 * repeat it.
 */
#include "tables/rows/TraitsGradeTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(TraitsGrade)
