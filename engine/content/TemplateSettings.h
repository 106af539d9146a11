#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// Typed reads of one component's settings in a view template. A missing member gives the
// default quietly; a member of the wrong type is logged, naming the template, the object, the
// component and the member, and gives the default. Valid only during instantiation (it views
// the template's data): read what you need in the settings function, do not keep it.
class TemplateSettings
{
public:
    TemplateSettings(const nlohmann::ordered_json& json, std::string_view templateName,
                     std::string_view objectPath, std::string_view componentType);

    bool Has(std::string_view member) const;
    // nullptr when missing.
    const nlohmann::ordered_json* Raw(std::string_view member) const;
    const nlohmann::ordered_json& Json() const { return m_Json; }

    float GetFloat(std::string_view member, float fallback = 0.0f) const;
    double GetDouble(std::string_view member, double fallback = 0.0) const;
    // Integral numbers within the 32-bit range only (3.0 is accepted, 3.5 is not).
    int GetInt(std::string_view member, int fallback = 0) const;
    bool GetBool(std::string_view member, bool fallback = false) const;
    std::string GetString(std::string_view member, std::string fallback = {}) const;
    // "#RRGGBB" or "#RRGGBBAA".
    Color GetColor(std::string_view member, Color fallback = Color::White()) const;
    // [x, y].
    Vector2 GetVector2(std::string_view member, Vector2 fallback = {}) const;
    // [x, y] or [x, y, z] (z 0 when left out).
    Vector3 GetVector3(std::string_view member, Vector3 fallback = {}) const;

    // Arrays: a wrong element makes the whole member wrong (logged, empty result).
    std::vector<float> GetFloatArray(std::string_view member) const;
    std::vector<int> GetIntArray(std::string_view member) const;
    std::vector<std::string> GetStringArray(std::string_view member) const;
    std::vector<Color> GetColorArray(std::string_view member) const;

    // A nested object read the same way (empty when missing or wrong).
    TemplateSettings GetObject(std::string_view member) const;
    std::vector<TemplateSettings> GetObjectArray(std::string_view member) const;

    // Parses "#RRGGBB" / "#RRGGBBAA"; false when the text is neither.
    static bool ParseColor(std::string_view text, Color& out);

    const std::string& TemplateName() const { return m_Template; }
    const std::string& ObjectPath() const { return m_Object; }
    const std::string& ComponentType() const { return m_Component; }
    // "Template 'T' object 'P' component 'C' member 'm'", for messages.
    std::string Where(std::string_view member) const;
    // Logs that a member is not what it should be.
    void ReportWrongType(std::string_view member, std::string_view expected) const;

private:
    const nlohmann::ordered_json& m_Json;
    std::string m_Template;
    std::string m_Object;
    std::string m_Component;
};

} // namespace engine
