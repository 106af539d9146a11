/*
 * Keeps named shader values in one map of four-component vectors, whatever type they were set as.
 * A float goes into x with the rest zero, and a colour into x, y, z, w as r, g, b, a. The typed
 * setters and getters go through SetVector and GetVector, so a name holds a single value and the
 * last write wins.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <cmath>

namespace engine
{

void MaterialPropertyBlock::SetFloat(std::string_view name, float value)
{
    SetVector(name, {value, 0.0f, 0.0f, 0.0f});
}

void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 value)
{
    const auto found = m_Values.find(name);
    if (found != m_Values.end())
        found->second = value;
    else
        m_Values.emplace(std::string(name), value);
}

void MaterialPropertyBlock::SetColor(std::string_view name, Color value)
{
    SetVector(name, {value.r, value.g, value.b, value.a});
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const
{
    return GetVector(name).x;
}

int MaterialPropertyBlock::GetInt(std::string_view name) const
{
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(GetFloat(name)));
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const
{
    const auto found = m_Values.find(name);
    return found != m_Values.end() ? found->second : Vector4{};
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const
{
    const Vector4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

bool MaterialPropertyBlock::HasProperty(std::string_view name) const
{
    return m_Values.find(name) != m_Values.end();
}

} // namespace engine
