#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Every text of the game in each language; the Id is the text id used by all text-id columns and by
// the code.
class LanguagesTable : public BaseTable
{
public:
    // simplified Chinese
    std::string CN;
    // traditional Chinese
    std::string TW;
    // English
    std::string EN;
    // Korean
    std::string KR;

    GAME_TABLE_COLUMNS(LanguagesTable, CN, TW, EN, KR)
};

GAME_TABLE_CONTAINER(Languages)
