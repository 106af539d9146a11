#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine
{

// Typed reads of the members of a skeleton file's objects. A missing member gives the fallback
// quietly; a member of the wrong type or out of range is logged with the file and the entry
// (`where`) and gives the fallback.
class SkeletonJsonFields
{
public:
    explicit SkeletonJsonFields(std::string_view place) : m_Place(place) {}

    // Logs a complaint about the file.
    void Error(const std::string& what) const;

    float Number(const nlohmann::json& object, const char* member, float fallback,
                 const std::string& where) const;
    int Integer(const nlohmann::json& object, const char* member, int fallback,
                const std::string& where) const;
    std::string Text(const nlohmann::json& object, const char* member, const std::string& where) const;
    // "#RRGGBB" or "#RRGGBBAA".
    engine::Color ColorValue(const nlohmann::json& object, const char* member, engine::Color fallback,
                             const std::string& where) const;
    // nullptr when missing (or, logged, when not an array).
    const nlohmann::json* Array(const nlohmann::json& object, const char* member) const;

private:
    std::string m_Place;
};

} // namespace engine
