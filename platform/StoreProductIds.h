#pragma once

#include <string>
#include <vector>

// The store product ids the game sells: the OrderId of every row of the gift, gem-shop and pass
// tables, read from the content files so the store can start before the tables are loaded.
class StoreProductIds
{
public:
    // Each id once, in table order (gifts, gems, passes); a table that cannot be read is logged
    // and adds nothing.
    static std::vector<std::string> FromContent();
    // The same from the text of one table file, {"<arrayName>": [rows]}; appends to ids.
    static void Collect(const std::string& text, const std::string& tableName, const std::string& arrayName,
                        std::vector<std::string>& ids);
};
