/*
 * Reads a gem-shop entry's id through its table row, with a fallback for an entry without one.
 */
#include "player/ShopGemInfo.h"

#include "tables/rows/DiamondTable.h"

std::int32_t ShopGemInfo::Id() const
{
    return Table != nullptr ? Table->Id : 0;
}
