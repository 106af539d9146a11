/*
 * Drops the old row pointers, so a repeated Init starts from nothing.
 */
#include "tables/BaseTable.h"

void BaseTable::Init()
{
    DataArray = {};
}
