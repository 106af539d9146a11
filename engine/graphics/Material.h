#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetLoadContext.h"
#include "engine/core/Math.h"
#include "engine/core/Vector4.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

// A drawing material: a shader by name and named properties ("_toggle", "_Center",
// "_Radius"...). The UI only carries it to the draw list; the backend decides what a shader
// name looks like (the grey material, the guide's hole). Catalog type "Material".
class Material : public Asset
{
public:
    explicit Material(std::string shaderName = "UI/Default", std::string name = {});

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& ShaderName() const { return m_Shader; }

    bool HasProperty(std::string_view property) const;
    // Numbers, integers and vectors share one store (an integer is a float, a float is x).
    void SetFloat(std::string_view property, float value);
    // 0 when the property is missing.
    float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    int GetInt(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    Vector4 GetVector(std::string_view property) const;
    void SetColor(std::string_view property, engine::Color value);
    engine::Color GetColor(std::string_view property) const;
    const std::map<std::string, Vector4, std::less<>>& Properties() const { return m_Properties; }
    // Moves whenever a property's value changes (draw items carry the material by identity,
    // so a backend reads this to tell that a drawn material changed).
    std::uint64_t Version() const { return m_Version; }

    // { "name", "shader", "floats": {..}, "vectors": { "_Center": [x, y, z, w] }, "colors": {..} };
    // nullptr (logged, naming `where`) when it is not such an object.
    static std::shared_ptr<Material> FromJson(const nlohmann::ordered_json& json, std::string_view where);
    static std::shared_ptr<Asset> Load(const AssetLoadContext& context);

private:
    std::string m_Shader;
    std::string m_Name;
    std::map<std::string, Vector4, std::less<>> m_Properties;
    std::uint64_t m_Version = 0;
};

} // namespace engine
