/*
 * Converts launch options to and from JSON one key at a time. Reading is lenient: a member that is
 * missing or has the wrong type keeps its default, and input that is no object gives a default
 * record.
 */
#include "platform/minigame/Records.h"

namespace Ferrant
{

nlohmann::ordered_json LaunchOption::ToJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Created before the loop, so an empty query is written as {} and not left out.
    json["query"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : query)
        json["query"][key] = value;
    json["scene"] = scene;
    json["shareTicket"] = shareTicket;
    // An unset chat type is written as null. FromJson sees that null is no number and leaves the
    // field unset, so the round trip holds.
    json["chatType"] = chatType ? nlohmann::ordered_json(*chatType) : nlohmann::ordered_json(nullptr);
    return json;
}

LaunchOption LaunchOption::FromJson(const nlohmann::ordered_json& json)
{
    LaunchOption option;
    if (!json.is_object()) return option;
    if (const auto it = json.find("query"); it != json.end() && it->is_object())
        for (const auto& [key, value] : it->items())
            if (value.is_string()) option.query[key] = value.get<std::string>();
    if (const auto it = json.find("scene"); it != json.end() && it->is_number())
        option.scene = it->get<double>();
    if (const auto it = json.find("shareTicket"); it != json.end() && it->is_string())
        option.shareTicket = it->get<std::string>();
    if (const auto it = json.find("chatType"); it != json.end() && it->is_number())
        option.chatType = it->get<double>();
    return option;
}

} // namespace Ferrant
