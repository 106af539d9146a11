#pragma once

#include "core/save/RecordFields.h"
#include "core/save/RecordJson.h"

#include <cstdint>
#include <initializer_list>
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

    // The envelope with the data its call needs: nothing when the body is not a JSON object,
    // its data is missing or null, a value in it is not of its type (a text or a list where an
    // object belongs, an object where a list does), or the data object lacks a member named in
    // `required`.
    static std::optional<WenloResp> ParseWithData(std::string_view body,
                                                  std::initializer_list<const char*> required = {})
    {
        const auto json = LumoFrameWork::RecordJson::Parse(body);
        if (!json || !json->is_object()) return std::nullopt;
        const auto data = json->find("data");
        if (data == json->end() || data->is_null()) return std::nullopt;
        for (const char* member : required)
            if (!data->is_object() || !data->contains(member)) return std::nullopt;
        const std::uint64_t memberErrors = LumoFrameWork::RecordJson::MemberErrorCount();
        WenloResp reply;
        LumoFrameWork::RecordJson::FromJson(*json, reply, "WenloResp");
        if (LumoFrameWork::RecordJson::MemberErrorCount() != memberErrors) return std::nullopt;
        return reply;
    }
};

} // namespace Ferrant
