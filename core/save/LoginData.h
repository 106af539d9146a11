#pragma once

#include "core/save/RecordJson.h"

#include <string>

namespace LumoFrameWork
{

// The data of a login reply: the player id.
struct LoginData
{
    std::string guid;

    RECORD_FIELDS(LoginData, guid)
};

} // namespace LumoFrameWork
