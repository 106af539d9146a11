#pragma once

#include <string>
#include <utility>

namespace LumoFrameWork
{

// What a backend found under a load key, before it is read into a record.
struct LoadReply
{
    enum class Status
    {
        Found,  // text holds the record's JSON text
        Empty,  // nothing stored: the record starts from its defaults
        Failed, // the load did not complete; error says why
    };

    Status status = Status::Empty;
    std::string text;
    // Never holds record text.
    std::string error;

    static LoadReply Found(std::string recordText) { return {Status::Found, std::move(recordText), {}}; }
    static LoadReply Empty() { return {}; }
    static LoadReply Failed(std::string why) { return {Status::Failed, {}, std::move(why)}; }
};

} // namespace LumoFrameWork
