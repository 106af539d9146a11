#pragma once

#include "tables/BaseTable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The table list (Jsons/TableConfig.json): the row class name of every table of the game. A
// table that is not listed can't be loaded.
class TableConfig : public BaseTable
{
public:
    std::vector<std::string> tables;

    // Reads {"tables": ["HeroTable", ...]}. nullptr, with the reason in `error`, for text that is
    // not such a list (malformed JSON, no `tables` array, an entry that is not text).
    static std::shared_ptr<TableConfig> Read(std::string_view text, std::string& error);
};
