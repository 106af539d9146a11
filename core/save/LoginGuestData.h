#pragma once

#include "core/save/RecordJson.h"

#include <string>
#include <utility>

namespace LumoFrameWork
{

// The login request: the device's id.
struct LoginGuestData
{
    std::string imei;

    LoginGuestData() = default;
    explicit LoginGuestData(std::string imeiText) : imei(std::move(imeiText)) {}

    RECORD_FIELDS(LoginGuestData, imei)
};

} // namespace LumoFrameWork
