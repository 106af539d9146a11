#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// A map stored as two parallel lists, "keys" then "values", refreshed just before it is
// written and turned back into the map just after it is read.
template <class TKey, class TValue> class SerializableDictionary
{
public:
    std::map<TKey, TValue> map;
    std::vector<TKey> keys;
    std::vector<TValue> values;

    // Refills the lists from the map, in the map's order.
    void OnBeforeSerialize()
    {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : map)
        {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    // Rebuilds the map from the lists. Lists of different lengths are refused (logged) and the
    // map is kept; a key that occurs twice is logged and its first value kept.
    bool OnAfterDeserialize()
    {
        if (keys.size() != values.size())
        {
            engine::Log::Error(
                "SerializableDictionary: Number of keys and values in dictionary does not match.");
            return false;
        }
        map.clear();
        bool ok = true;
        for (std::size_t i = 0; i < keys.size(); ++i)
        {
            if (!map.emplace(keys[i], values[i]).second)
            {
                engine::Log::Error("SerializableDictionary: the key at index " + std::to_string(i) +
                                   " occurs twice");
                ok = false;
            }
        }
        return ok;
    }

    nlohmann::ordered_json ToJson()
    {
        OnBeforeSerialize();
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        json["keys"] = keys;
        json["values"] = values;
        return json;
    }

    // Reads the lists (a missing member counts as empty) and rebuilds the map; false, logged,
    // when the text is not such a record or the lists do not match.
    template <class Json> bool FromJson(const Json& json)
    {
        if (!json.is_object())
        {
            engine::Log::Error("SerializableDictionary: the record is not an object");
            return false;
        }
        try
        {
            std::vector<TKey> readKeys;
            std::vector<TValue> readValues;
            if (json.contains("keys")) readKeys = json.at("keys").template get<std::vector<TKey>>();
            if (json.contains("values")) readValues = json.at("values").template get<std::vector<TValue>>();
            keys = std::move(readKeys);
            values = std::move(readValues);
        }
        catch (const nlohmann::json::exception& e)
        {
            engine::Log::Error(std::string("SerializableDictionary: bad record: ") + e.what());
            return false;
        }
        return OnAfterDeserialize();
    }
};
