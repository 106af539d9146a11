#pragma once

#include "engine/core/Math.h"
#include "engine/core/Vector4.h"

#include <map>
#include <string>
#include <string_view>

namespace engine
{

// Shader values one renderer draws with on top of its material's ("_blood", "_bloodSpeed"),
// without changing the material others share. A renderer copies a block in and out
// (GetPropertyBlock / SetPropertyBlock), so changes count only once applied.
class MaterialPropertyBlock
{
public:
    // Numbers, integers, colours and vectors share one store, as in a material.
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetVector(std::string_view name, Vector4 value);
    void SetColor(std::string_view name, Color value);
    // 0 (or zero) when the block has no such value.
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    bool IsEmpty() const { return m_Values.empty(); }
    void Clear() { m_Values.clear(); }
    const std::map<std::string, Vector4, std::less<>>& Values() const { return m_Values; }

    friend bool operator==(const MaterialPropertyBlock& a, const MaterialPropertyBlock& b)
    {
        return a.m_Values == b.m_Values;
    }

private:
    std::map<std::string, Vector4, std::less<>> m_Values;
};

} // namespace engine
