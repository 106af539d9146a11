/*
 * Parses the table list in stages, each failure setting its own reason and returning nullptr, so a
 * caller never gets a partly filled list.
 */
#include "tables/TableConfig.h"

#include <nlohmann/json.hpp>

std::shared_ptr<TableConfig> TableConfig::Read(std::string_view text, std::string& error)
{
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded())
    {
        error = "the text is not valid JSON";
        return nullptr;
    }
    if (!root.is_object())
    {
        error = "the text holds no JSON object";
        return nullptr;
    }
    const auto list = root.find("tables");
    if (list == root.end() || !list->is_array())
    {
        error = "it has no tables array";
        return nullptr;
    }
    auto config = std::make_shared<TableConfig>();
    config->tables.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        // Checked first because reading any other JSON type as a string would throw.
        if (!(*list)[i].is_string())
        {
            error = "tables element " + std::to_string(i) + " is not text";
            return nullptr;
        }
        config->tables.push_back((*list)[i].get<std::string>());
    }
    return config;
}
