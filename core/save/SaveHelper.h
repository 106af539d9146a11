#pragma once

#include "core/GameEnum.h"
#include "core/save/RecordJson.h"

#include <optional>
#include <string>

namespace LumoFrameWork
{

// The save address of a record: where it goes, whose it is and which kind it is. Its JSON text
// is what SaveMgr.Save is handed as the url.
struct SaveHelper
{
    std::string url;
    // The player id; none (written null) before the login.
    std::optional<std::string> guid;
    GameEnum::NetType netType{};

    SaveHelper() = default;
    // Takes the player id from UserMsg::Guid.
    SaveHelper(std::string url, GameEnum::NetType netType);

    // "<url>/<guid>/<kind number>": the load key of the same record.
    std::string LoadKey(const std::string& guidText) const;

    RECORD_FIELDS(SaveHelper, url, guid, netType)
};

} // namespace LumoFrameWork
