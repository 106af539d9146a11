#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

// The player's own properties for an analytics receiver: the scene and channel are fixed.
class BuyPointUserData : public BuyPointRecord
{
public:
    // The publishing platform's channel key; BuyPointMgr::channel is this one.
    static constexpr std::string_view Channel = "wxmini_idlebattle";

    std::string scene;
    std::string channel;
    std::int32_t last_login = 0;

    explicit BuyPointUserData(std::int32_t lastLogin) : scene("101"), channel(Channel), last_login(lastLogin)
    {
    }

    RECORD_FIELDS(BuyPointUserData, scene, channel, last_login)
};
