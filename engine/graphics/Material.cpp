/*
 * Keeps a shader name and a map of named four-component values, and builds both from JSON. The
 * typed setters all funnel into SetVector, the one place where the map and the version counter
 * change, and the typed getters read through GetVector. Load parses the asset bytes and passes the
 * result to FromJson, which fills the material through those same setters. Text that does not
 * parse, or is not an object, gives nullptr; a bad entry inside costs only that entry.
 */
#include "engine/graphics/Material.h"

#include "engine/content/TemplateSettings.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine
{

Material::Material(std::string shaderName, std::string name)
    : m_Shader(std::move(shaderName)), m_Name(std::move(name))
{
    // Reads m_Shader, since shaderName has already been moved from.
    if (m_Name.empty()) m_Name = m_Shader;
}

bool Material::HasProperty(std::string_view property) const
{
    return m_Properties.find(property) != m_Properties.end();
}

void Material::SetFloat(std::string_view property, float value)
{
    // Overwrites the whole vector: after {1, 2, 3, 4}, SetFloat with 5 leaves {5, 0, 0, 0}.
    SetVector(property, {value, 0.0f, 0.0f, 0.0f});
}

float Material::GetFloat(std::string_view property) const
{
    return GetVector(property).x;
}

int Material::GetInt(std::string_view property) const
{
    // Rounds to the nearest integer, halves away from zero (2.5 gives 3, -2.5 gives -3), so a
    // value stored as 2.9999 does not drop to 2.
    return static_cast<int>(std::lround(GetFloat(property)));
}

void Material::SetVector(std::string_view property, Vector4 value)
{
    const auto it = m_Properties.find(property);
    // A new property counts as a change even when its value is zero, because HasProperty now
    // answers differently. Storing an equal value returns before the version moves.
    if (it == m_Properties.end())
        m_Properties.emplace(std::string(property), value);
    else if (it->second == value)
        return;
    else
        it->second = value;
    ++m_Version;
}

Vector4 Material::GetVector(std::string_view property) const
{
    const auto it = m_Properties.find(property);
    return it != m_Properties.end() ? it->second : Vector4{};
}

void Material::SetColor(std::string_view property, engine::Color value)
{
    SetVector(property, {value.r, value.g, value.b, value.a});
}

engine::Color Material::GetColor(std::string_view property) const
{
    const Vector4 v = GetVector(property);
    return {v.x, v.y, v.z, v.w};
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::ordered_json& json, std::string_view where)
{
    const std::string place(where);
    if (!json.is_object())
    {
        Log::Error("Material '" + place + "': not a JSON object");
        return nullptr;
    }
    std::string shader = "UI/Default";
    if (const auto it = json.find("shader"); it != json.end())
    {
        if (it->is_string())
            shader = it->get<std::string>();
        else
            Log::Error("Material '" + place + "': 'shader' is not a text; UI/Default used");
    }
    std::string name;
    if (const auto it = json.find("name"); it != json.end() && it->is_string()) name = it->get<std::string>();
    // A missing, empty or non-text name falls back to the place the material came from, so the
    // constructor's fallback to the shader name applies only when that is empty too.
    auto material = std::make_shared<Material>(shader, name.empty() ? place : name);

    if (const auto it = json.find("floats"); it != json.end() && it->is_object())
        for (const auto& [key, value] : it->items())
        {
            if (value.is_number())
                material->SetFloat(key, value.get<float>());
            else
                Log::Error("Material '" + place + "': float '" + key + "' is not a number; skipped");
        }
    if (const auto it = json.find("vectors"); it != json.end() && it->is_object())
        for (const auto& [key, value] : it->items())
        {
            // The size test comes first, so the four index reads stay within the array.
            if (value.is_array() && value.size() == 4 && value[0].is_number() && value[1].is_number() &&
                value[2].is_number() && value[3].is_number())
                material->SetVector(key, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                          value[3].get<float>()});
            else
                Log::Error("Material '" + place + "': vector '" + key + "' is not four numbers; skipped");
        }
    if (const auto it = json.find("colors"); it != json.end() && it->is_object())
        for (const auto& [key, value] : it->items())
        {
            engine::Color color;
            if (value.is_string() && TemplateSettings::ParseColor(value.get<std::string>(), color))
                material->SetColor(key, color);
            else
                Log::Error("Material '" + place + "': colour '" + key + "' is not \"#RRGGBB(AA)\"; skipped");
        }
    return material;
}

std::shared_ptr<Asset> Material::Load(const AssetLoadContext& context)
{
    const std::string text(context.bytes.begin(), context.bytes.end());
    // The false argument turns parse exceptions off; malformed text comes back as a discarded
    // value instead.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded())
    {
        Log::Error("Material '" + context.address + "': the file is not JSON");
        return nullptr;
    }
    return FromJson(json, context.address);
}

} // namespace engine
