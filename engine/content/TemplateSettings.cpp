/*
 * Gives component settings functions typed access to their JSON object. Getters find the member
 * through Raw: a missing one quietly yields the fallback or an empty result, and one of the wrong
 * type does the same after ReportWrongType has logged it. Nested objects and arrays of objects
 * come back as further TemplateSettings, whose component name grows with each level so that
 * messages show the full place. The conversions shared by several getters are the helpers at the
 * top and ParseColor.
 */
#include "engine/content/TemplateSettings.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace engine
{
namespace
{

// A static object, so settings built on it do not depend on a temporary.
const nlohmann::ordered_json& EmptyObject()
{
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    return empty;
}

// Accepts whole numbers that fit an int, also when written as a float: 3.0 gives 3, while 3.5 and
// 3000000000 are refused. On failure out is left alone.
bool ToInt(const nlohmann::ordered_json& value, int& out)
{
    if (value.is_number_integer())
    {
        // Large unsigned values need their own test. Read as a signed 64-bit number,
        // 18446744073709551615 would turn into -1 and pass the range check below.
        if (value.is_number_unsigned())
        {
            const auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(v);
            return true;
        }
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_float())
    {
        const double v = value.get<double>();
        // The range is tested before the cast, because casting a double outside the int range is
        // undefined behaviour.
        if (std::trunc(v) != v || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller's buffer must hold maxCount floats. Elements not in the JSON keep what the caller put
// there, and a failure may leave the first ones overwritten.
bool ToVector(const nlohmann::ordered_json& value, std::size_t minCount, std::size_t maxCount, float* out)
{
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

} // namespace

// Anything but an object is replaced by the empty one, so the getters can search for members
// without checking the type again.
TemplateSettings::TemplateSettings(const nlohmann::ordered_json& json, std::string_view templateName,
                                   std::string_view objectPath, std::string_view componentType)
    : m_Json(json.is_object() ? json : EmptyObject()), m_Template(templateName), m_Object(objectPath),
      m_Component(componentType)
{
}

// True also for a member whose value is JSON null; a typed getter then reports a wrong type
// instead of treating it as missing.
bool TemplateSettings::Has(std::string_view member) const
{
    return Raw(member) != nullptr;
}

// The pointer leads into the JSON held by these settings, so it must not be used after that is
// gone.
const nlohmann::ordered_json* TemplateSettings::Raw(std::string_view member) const
{
    const auto it = m_Json.find(member);
    return it == m_Json.end() ? nullptr : &*it;
}

std::string TemplateSettings::Where(std::string_view member) const
{
    return "Template '" + m_Template + "' object '" + m_Object + "' component '" + m_Component +
           "' member '" + std::string(member) + "'";
}

void TemplateSettings::ReportWrongType(std::string_view member, std::string_view expected) const
{
    Log::Error(Where(member) + " must be " + std::string(expected) + "; the default is used");
}

float TemplateSettings::GetFloat(std::string_view member, float fallback) const
{
    // Going through double does not alter the fallback, since every float converts to double and
    // back exactly.
    return static_cast<float>(GetDouble(member, fallback));
}

double TemplateSettings::GetDouble(std::string_view member, double fallback) const
{
    const auto* value = Raw(member);
    if (value == nullptr) return fallback;
    if (!value->is_number())
    {
        ReportWrongType(member, "a number");
        return fallback;
    }
    return value->get<double>();
}

int TemplateSettings::GetInt(std::string_view member, int fallback) const
{
    const auto* value = Raw(member);
    if (value == nullptr) return fallback;
    int out = 0;
    if (!ToInt(*value, out))
    {
        ReportWrongType(member, "a whole number in the 32-bit range");
        return fallback;
    }
    return out;
}

bool TemplateSettings::GetBool(std::string_view member, bool fallback) const
{
    const auto* value = Raw(member);
    if (value == nullptr) return fallback;
    if (!value->is_boolean())
    {
        ReportWrongType(member, "true or false");
        return fallback;
    }
    return value->get<bool>();
}

std::string TemplateSettings::GetString(std::string_view member, std::string fallback) const
{
    const auto* value = Raw(member);
    if (value == nullptr) return fallback;
    if (!value->is_string())
    {
        ReportWrongType(member, "a text");
        return fallback;
    }
    return value->get<std::string>();
}

bool TemplateSettings::ParseColor(std::string_view text, Color& out)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    {
        const int high = HexDigit(text[i + 1]);
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

Color TemplateSettings::GetColor(std::string_view member, Color fallback) const
{
    const auto* value = Raw(member);
    if (value == nullptr) return fallback;
    // Parsed into a separate colour, so a bad text returns the caller's fallback unchanged.
    Color out;
    if (!value->is_string() || !ParseColor(value->get_ref<const std::string&>(), out))
    {
        ReportWrongType(member, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return fallback;
    }
    return out;
}

Vector2 TemplateSettings::GetVector2(std::string_view member, Vector2 fallback) const
{
    const auto* value = Raw(member);
    if (value == nullptr) return fallback;
    float v[2] = {0.0f, 0.0f};
    // Exactly two numbers are needed; the fallback is used whole and does not fill in single
    // coordinates.
    if (!ToVector(*value, 2, 2, v))
    {
        ReportWrongType(member, "[x, y]");
        return fallback;
    }
    return {v[0], v[1]};
}

Vector3 TemplateSettings::GetVector3(std::string_view member, Vector3 fallback) const
{
    const auto* value = Raw(member);
    if (value == nullptr) return fallback;
    // The zeros matter for the two-number form: [4, 5] gives {4, 5, 0}, with z taken from here and
    // not from the fallback.
    float v[3] = {0.0f, 0.0f, 0.0f};
    if (!ToVector(*value, 2, 3, v))
    {
        ReportWrongType(member, "[x, y] or [x, y, z]");
        return fallback;
    }
    return {v[0], v[1], v[2]};
}

// All or nothing: [1, 2, "x"] is reported and gives an empty list, not the first two numbers.
std::vector<float> TemplateSettings::GetFloatArray(std::string_view member) const
{
    const auto* value = Raw(member);
    if (value == nullptr) return {};
    std::vector<float> out;
    if (value->is_array())
    {
        for (const auto& item : *value)
        {
            if (!item.is_number()) break;
            out.push_back(item.get<float>());
        }
        // The loop stops at the first bad element, so equal sizes prove that each one was
        // converted. An empty array passes too and is returned without a message.
        if (out.size() == value->size()) return out;
    }
    ReportWrongType(member, "an array of numbers");
    return {};
}

std::vector<int> TemplateSettings::GetIntArray(std::string_view member) const
{
    const auto* value = Raw(member);
    if (value == nullptr) return {};
    std::vector<int> out;
    if (value->is_array())
    {
        for (const auto& item : *value)
        {
            int v = 0;
            // Uses the same rule as GetInt, so 2.0 is accepted and 2.5 makes the whole array fail.
            if (!ToInt(item, v)) break;
            out.push_back(v);
        }
        if (out.size() == value->size()) return out;
    }
    ReportWrongType(member, "an array of whole numbers");
    return {};
}

std::vector<std::string> TemplateSettings::GetStringArray(std::string_view member) const
{
    const auto* value = Raw(member);
    if (value == nullptr) return {};
    std::vector<std::string> out;
    if (value->is_array())
    {
        for (const auto& item : *value)
        {
            if (!item.is_string()) break;
            out.push_back(item.get<std::string>());
        }
        if (out.size() == value->size()) return out;
    }
    ReportWrongType(member, "an array of texts");
    return {};
}

std::vector<Color> TemplateSettings::GetColorArray(std::string_view member) const
{
    const auto* value = Raw(member);
    if (value == nullptr) return {};
    std::vector<Color> out;
    if (value->is_array())
    {
        for (const auto& item : *value)
        {
            Color color;
            // The type test must come first, because get_ref throws when the value is not a
            // string.
            if (!item.is_string() || !ParseColor(item.get_ref<const std::string&>(), color)) break;
            out.push_back(color);
        }
        if (out.size() == value->size()) return out;
    }
    ReportWrongType(member, "an array of colours \"#RRGGBB(AA)\"");
    return {};
}

// Always returns usable settings: for a missing or wrong member they are empty, so getters on them
// give their fallbacks and the caller needs no check of its own.
TemplateSettings TemplateSettings::GetObject(std::string_view member) const
{
    // Member "colors" of a "Button" is named "Button.colors", and an object inside that adds
    // another part, so a nested fault can be found in the file.
    const std::string nested = m_Component + "." + std::string(member);
    const auto* value = Raw(member);
    if (value == nullptr) return TemplateSettings(EmptyObject(), m_Template, m_Object, nested);
    if (!value->is_object())
    {
        ReportWrongType(member, "an object");
        return TemplateSettings(EmptyObject(), m_Template, m_Object, nested);
    }
    return TemplateSettings(*value, m_Template, m_Object, nested);
}

// Each element becomes its own settings, named with its index, such as "List.items[2]". As with
// the other arrays, one element of the wrong type empties the whole result.
std::vector<TemplateSettings> TemplateSettings::GetObjectArray(std::string_view member) const
{
    const auto* value = Raw(member);
    if (value == nullptr) return {};
    std::vector<TemplateSettings> out;
    if (value->is_array())
    {
        for (std::size_t i = 0; i < value->size(); ++i)
        {
            if (!(*value)[i].is_object()) break;
            out.emplace_back((*value)[i], m_Template, m_Object,
                             m_Component + "." + std::string(member) + "[" + std::to_string(i) + "]");
        }
        if (out.size() == value->size()) return out;
    }
    ReportWrongType(member, "an array of objects");
    return {};
}

} // namespace engine
