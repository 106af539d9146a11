/*
 * Converts the path configuration between JSON text and path records. Parsing hands one Reader
 * down through the paths, their point lists and the single positions. A failure at a lower level
 * is logged and clears the reader's flag, which the loop over the paths checks after each record,
 * so one bad record rejects the whole text. Writing builds the same nesting from the records under
 * the same member names.
 */
#include "core/helpers/BerierPathData.h"

#include "engine/core/Log.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace
{

using Json = nlohmann::json;

// Carries the log prefix and the success flag through one parse. place is a view, so the
// characters it refers to must outlive the reader.
struct Reader
{
    std::string_view place;
    bool ok = true;

    // Nothing sets ok back to true, so a caller may go on reading other members and test the flag
    // once at the end.
    void Fail(const std::string& what)
    {
        engine::Log::Error(std::string(place) + ": " + what);
        ok = false;
    }

    bool ReadPosition(const Json& json, engine::Vector3& position)
    {
        if (!json.is_object())
        {
            Fail("a position is not an object");
            return false;
        }
        // The two arrays run in parallel: the member named names[i] is stored through fields[i].
        // An absent member is skipped, so {"x": 1} leaves y and z as the caller had them.
        float* fields[] = {&position.x, &position.y, &position.z};
        const char* names[] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i)
        {
            const auto it = json.find(names[i]);
            if (it == json.end()) continue;
            if (!it->is_number())
            {
                Fail(std::string("member \"") + names[i] + "\" of a position is not a number");
                return false;
            }
            *fields[i] = it->get<float>();
        }
        return true;
    }

    void ReadPositions(const Json& item, const char* name, std::vector<engine::Vector3>& positions)
    {
        const auto it = item.find(name);
        if (it == item.end()) return;
        if (!it->is_array())
        {
            Fail(std::string("member \"") + name + "\" is not an array");
            return;
        }
        // Collected in a separate list so that a bad entry leaves positions untouched. A good
        // array replaces the whole default list, so an empty array gives an empty list.
        std::vector<engine::Vector3> read;
        read.reserve(it->size());
        for (const Json& entry : *it)
        {
            engine::Vector3 position;
            if (!ReadPosition(entry, position)) return;
            read.push_back(position);
        }
        positions = std::move(read);
    }

    void ReadItem(const Json& json, BerierPathItemData& item)
    {
        if (!json.is_object())
        {
            Fail("a path is not an object");
            return;
        }
        if (const auto it = json.find("PathId"); it != json.end())
        {
            // Fetched as 64 bits so that the range can be tested before narrowing: 3000000000 is
            // refused instead of wrapping.
            const bool whole = it->is_number_integer();
            const std::int64_t id = whole ? it->get<std::int64_t>() : 0;
            // An unsigned number above the int64 range turns negative when fetched:
            // 18446744073709551615 becomes -1, which would pass the range test. An unsigned source
            // with a negative id reveals this case.
            if (whole && id >= INT32_MIN && id <= INT32_MAX && !(it->is_number_unsigned() && id < 0))
                item.PathId = static_cast<std::int32_t>(id);
            else
                Fail("member \"PathId\" is not a whole number");
        }
        // Still read after a bad PathId, so one run can log several problems of the same path.
        ReadPositions(json, "PathPoint", item.PathPoint);
        ReadPositions(json, "CtrlPoint", item.CtrlPoint);
    }
};

nlohmann::ordered_json PositionsToJson(const std::vector<engine::Vector3>& positions)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const engine::Vector3& p : positions)
        array.push_back(nlohmann::ordered_json{{"x", p.x}, {"y", p.y}, {"z", p.z}});
    return array;
}

} // namespace

std::optional<BerierPathData> BerierPathData::Parse(std::string_view text, std::string_view place)
{
    Reader reader{place};
    // With exceptions turned off, malformed text gives a discarded value instead of throwing.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        reader.Fail("the text is not a path configuration");
        return std::nullopt;
    }
    BerierPathData data;
    if (const auto it = json.find("Paths"); it != json.end())
    {
        if (!it->is_array())
        {
            reader.Fail("member \"Paths\" is not an array");
            return std::nullopt;
        }
        for (const Json& entry : *it)
        {
            BerierPathItemData item;
            reader.ReadItem(entry, item);
            if (!reader.ok) return std::nullopt;
            data.Paths.push_back(std::move(item));
        }
    }
    return data;
}

std::string BerierPathData::ToText() const
{
    // The ordered type keeps members as inserted; the plain one would sort them by name and put
    // CtrlPoint before PathId.
    nlohmann::ordered_json paths = nlohmann::ordered_json::array();
    for (const BerierPathItemData& item : Paths)
    {
        nlohmann::ordered_json entry;
        entry["PathId"] = item.PathId;
        entry["PathPoint"] = PositionsToJson(item.PathPoint);
        entry["CtrlPoint"] = PositionsToJson(item.CtrlPoint);
        paths.push_back(std::move(entry));
    }
    nlohmann::ordered_json root;
    root["Paths"] = std::move(paths);
    return root.dump();
}
