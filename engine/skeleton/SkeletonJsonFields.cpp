/*
 * Each reader here looks up one member of a JSON object, checks its type before converting it, and
 * hands back a plain value. A missing member yields the fallback (an empty string or nullptr where
 * none is taken) without a log line, while a bad one goes through Error, which puts the stored
 * place in front of the message. That place is the only state, so calls may come in any order.
 */
#include "engine/skeleton/SkeletonJsonFields.h"

#include "engine/content/TemplateSettings.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine
{

void SkeletonJsonFields::Error(const std::string& what) const
{
    Log::Error("SkeletonJson: \"" + m_Place + "\": " + what);
}

float SkeletonJsonFields::Number(const nlohmann::json& object, const char* member, float fallback,
                                 const std::string& where) const
{
    // On a value that is not an object, find gives end() as well, so such an entry reads as one
    // with the member missing.
    const auto it = object.find(member);
    if (it == object.end()) return fallback;
    if (!it->is_number())
    {
        Error(where + ": \"" + member + "\" is not a number");
        return fallback;
    }
    // Checked as a double before narrowing: 1e300 would already be infinite as a float.
    const double value = it->get<double>();
    // Far beyond any screen: keeps float arithmetic finite.
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
    {
        Error(where + ": \"" + member + "\" is out of range");
        return fallback;
    }
    return static_cast<float>(value);
}

int SkeletonJsonFields::Integer(const nlohmann::json& object, const char* member, int fallback,
                                const std::string& where) const
{
    const auto it = object.find(member);
    if (it == object.end()) return fallback;
    // True for signed and unsigned integers; 3.0 is parsed as a floating-point number and refused.
    if (!it->is_number_integer())
    {
        Error(where + ": \"" + member + "\" is not an integer");
        return fallback;
    }
    const auto value = it->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX)
    {
        Error(where + ": \"" + member + "\" is out of range");
        return fallback;
    }
    return static_cast<int>(value);
}

std::string SkeletonJsonFields::Text(const nlohmann::json& object, const char* member,
                                     const std::string& where) const
{
    const auto it = object.find(member);
    if (it == object.end()) return {};
    if (!it->is_string())
    {
        Error(where + ": \"" + member + "\" is not a text");
        return {};
    }
    return it->get<std::string>();
}

engine::Color SkeletonJsonFields::ColorValue(const nlohmann::json& object, const char* member,
                                             engine::Color fallback, const std::string& where) const
{
    const auto it = object.find(member);
    if (it == object.end()) return fallback;
    engine::Color color;
    // The type test must come first, since get<std::string>() throws on anything but a string.
    if (!it->is_string() || !TemplateSettings::ParseColor(it->get<std::string>(), color))
    {
        Error(where + ": \"" + member + "\" is not a colour \"#RRGGBBAA\"");
        return fallback;
    }
    return color;
}

const nlohmann::json* SkeletonJsonFields::Array(const nlohmann::json& object, const char* member) const
{
    const auto it = object.find(member);
    if (it == object.end()) return nullptr;
    if (!it->is_array())
    {
        Error(std::string("\"") + member + "\" is not an array");
        return nullptr;
    }
    // Points into the caller's JSON, so it is valid only as long as that document is alive and
    // unchanged.
    return &*it;
}

} // namespace engine
