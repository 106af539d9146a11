#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class RoleTable : public BaseTable
{
public:
    std::string HF;
    bool Unlock = false;
    std::int32_t Name = 0;
    std::int32_t Description = 0;
    std::vector<std::int32_t> Compose;
    std::int32_t ResId = 0;

    GAME_TABLE_COLUMNS(RoleTable, HF, Unlock, Name, Description, Compose, ResId)
};

GAME_TABLE_CONTAINER(Role)
