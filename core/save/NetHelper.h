#pragma once

#include "core/save/RecordJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace LumoFrameWork
{

// Reads the save backend's reply envelope {"msg":..,"code":..,"data":..}.
class NetHelper
{
public:
    // The envelope as the server writes it.
    template <class T> struct HttpData
    {
        std::optional<std::string> msg;
        std::int32_t code = 0;
        T data{};

        RECORD_FIELDS(HttpData, msg, code, data)
    };

    // What an envelope with an empty data text looked like after the old text unwrapping. Kept
    // for reference: replies are read as JSON now, so no text search is needed.
    static constexpr std::string_view dataEmpty = "\"data\":\"}";

    // The envelope code of an answered request (the login reply has it too).
    static constexpr std::int32_t SuccessCode = 0;

    enum class ReplyKind
    {
        Record,     // code 0, data holds a record (given as JSON, or as a text holding JSON)
        NoRecord,   // code 0, data is an empty text, null or missing
        Refused,    // any other code
        Unreadable, // not JSON, not an envelope, or data a text that is not JSON
    };

    struct Reply
    {
        ReplyKind kind = ReplyKind::Unreadable;
        RecordJson::Json data;
        // Why, for Refused and Unreadable; never holds record text.
        std::string error;
    };

    static Reply ReadReply(std::string_view netJson);

    // The data of an envelope read as a T; none when there is no record, the server refused,
    // or the reply or its data cannot be read.
    template <class T> static std::optional<T> GetObject(std::string_view netJson)
    {
        Reply reply = ReadReply(netJson);
        if (reply.kind != ReplyKind::Record) return std::nullopt;
        T value{};
        if (!RecordJson::FromJson(reply.data, value, "NetHelper.GetObject")) return std::nullopt;
        return value;
    }
};

} // namespace LumoFrameWork
