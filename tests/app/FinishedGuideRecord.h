#pragma once

// The guide's record of a returning player who went through every group of the game's guide
// table: the tutorial's mask never covers the screens again.

#include "core/save/RecordJson.h"
#include "ui/guide/NetGuideData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace testing_support
{

// The record's text, or nullopt when the guide table cannot be read.
inline std::optional<std::string> FinishedGuideRecord()
{
    std::ifstream in(std::filesystem::path(GAME_CONTENT_DIR) / "Jsons" / "GuideTable.json");
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded() || !table.contains("GuideArray") || !table["GuideArray"].is_array())
        return std::nullopt;
    NetGuideData record;
    for (const nlohmann::json& step : table["GuideArray"])
    {
        const std::int32_t group = step.value("GuideGroup", 0);
        if (std::find(record.HavedFinishs.begin(), record.HavedFinishs.end(), group) ==
            record.HavedFinishs.end())
            record.HavedFinishs.push_back(group);
    }
    record.CurGuideGroupId = record.HavedFinishs.empty() ? 1 : record.HavedFinishs.back();
    record.CurGuideGroupFinished = true;
    return LumoFrameWork::RecordJson::ToText(record);
}

} // namespace testing_support
