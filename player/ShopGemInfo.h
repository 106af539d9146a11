#pragma once

#include <cstdint>

class DiamondTable;

// One gem-shop entry over its DiamondTable row.
class ShopGemInfo
{
public:
    explicit ShopGemInfo(const DiamondTable* row) : Table(row) {}

    // The row's Id; 0 without a row.
    std::int32_t Id() const;

    const DiamondTable* Table = nullptr;
};
