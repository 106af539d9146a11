#pragma once

#include "core/save/RecordFields.h"
#include "core/save/RecordJson.h"

#include <optional>
#include <string>
#include <string_view>

namespace Ferrant
{

// The envelope the backend wraps its replies in. A missing or mistyped code is no success, so
// it starts at -1 rather than at the success code.
template <class T> struct WenloResp
{
    int code = -1;
    std::string msg;
    T data{};
    RECORD_FIELDS(WenloResp, code, msg, data)

    // The envelope in a reply body; nothing when the body is not a JSON object.
    static std::optional<WenloResp> Parse(std::string_view body)
    {
        const auto json = LumoFrameWork::RecordJson::Parse(body);
        if (!json || !json->is_object()) return std::nullopt;
        WenloResp reply;
        LumoFrameWork::RecordJson::FromJson(*json, reply, "WenloResp");
        return reply;
    }
};

} // namespace Ferrant
