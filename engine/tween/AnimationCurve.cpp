/*
 * Builds keyframe curves, samples them at a time and converts them to and from JSON. The
 * constructor, the presets and FromJson add their keys through AddKey, which keeps m_Keys sorted
 * with no two keys at one time. Evaluate relies on that for its binary search and for dividing by
 * the gap between two keys. A refused key is skipped by the constructor, but makes FromJson give
 * up the whole curve.
 */
#include "engine/tween/AnimationCurve.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace engine
{

namespace
{

bool IsFiniteKey(const Keyframe& key)
{
    // Tangents may be infinite (steps); times and values may not.
    return std::isfinite(key.time) && std::isfinite(key.value) && !std::isnan(key.inTangent) &&
           !std::isnan(key.outTangent);
}

bool ReadNumber(const nlohmann::json& json, float& out)
{
    if (!json.is_number()) return false;
    out = json.get<float>();
    return true;
}

// The array form must hold two or four numbers; a list of three is refused. Tangents left out stay
// 0, and index serves only the log message.
std::optional<Keyframe> ReadKey(const nlohmann::json& json, std::size_t index)
{
    Keyframe key;
    bool ok = true;
    if (json.is_array())
    {
        ok = (json.size() == 2 || json.size() == 4) && ReadNumber(json[0], key.time) &&
             ReadNumber(json[1], key.value);
        if (ok && json.size() == 4)
            ok = ReadNumber(json[2], key.inTangent) && ReadNumber(json[3], key.outTangent);
    }
    else if (json.is_object())
    {
        // The contains checks must run first: operator[] on a const json object cannot insert a
        // missing key, so looking one up is undefined behaviour.
        ok = json.contains("time") && json.contains("value") && ReadNumber(json["time"], key.time) &&
             ReadNumber(json["value"], key.value);
        if (ok && json.contains("inTangent")) ok = ReadNumber(json["inTangent"], key.inTangent);
        if (ok && json.contains("outTangent")) ok = ReadNumber(json["outTangent"], key.outTangent);
    }
    else
    {
        ok = false;
    }
    if (!ok || !IsFiniteKey(key))
    {
        Log::Error("AnimationCurve::FromJson: key " + std::to_string(index) +
                   " is not a keyframe: " + json.dump());
        return std::nullopt;
    }
    return key;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    m_Keys.reserve(keys.size());
    for (const Keyframe& key : keys)
        AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // The tangents facing the segment take the line's own slope, which reduces the cubic to a
    // straight line: (0, 0) to (2, 10) gives slope 5, and 2.5 at time 0.5. With t0 equal to t1 the
    // slope is 0 and AddKey refuses the second key.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v)
{
    return AnimationCurve({{t0, v, 0.0f, 0.0f}, {t1, v, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float t) const
{
    if (m_Keys.empty()) return 0.0f;
    // NaN must leave here: it compares false with every key time, so the search below would return
    // end(), which is then dereferenced.
    if (std::isnan(t) || t <= m_Keys.front().time) return m_Keys.front().value;
    if (t >= m_Keys.back().time) return m_Keys.back().value;

    // First key after t; keys are sorted and t lies strictly inside their span.
    const auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), t,
                                       [](float time, const Keyframe& key) { return time < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // An infinite tangent on either side of the segment holds a's value right up to b's time. It
    // must be caught before the cubic, where infinity would spoil the sum.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights for the two values and the two tangents. Tangents are slopes per unit of
    // time while s runs from 0 to 1, hence the factor dt. With flat tangents from (0, 0) to (1,
    // 1), time 0.25 gives h01 = 0.15625.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    if (!IsFiniteKey(key))
    {
        Log::Error("AnimationCurve::AddKey: time and value must be numbers (time " +
                   std::to_string(key.time) + ")");
        return -1;
    }
    // Finds the first key at or after the new time, which is both the only place a duplicate can
    // be and the insertion point. Inserting 0.5 between keys at 0 and 1 returns index 1, and the
    // later key moves to index 2.
    const auto at = std::lower_bound(m_Keys.begin(), m_Keys.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    if (at != m_Keys.end() && at->time == key.time)
    {
        Log::Error("AnimationCurve::AddKey: a key already sits at time " + std::to_string(key.time));
        return -1;
    }
    const auto inserted = m_Keys.insert(at, key);
    return static_cast<int>(inserted - m_Keys.begin());
}

float AnimationCurve::StartTime() const
{
    return m_Keys.empty() ? 0.0f : m_Keys.front().time;
}

float AnimationCurve::EndTime() const
{
    return m_Keys.empty() ? 0.0f : m_Keys.back().time;
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json)
{
    const nlohmann::json* keys = &json;
    if (json.is_object())
    {
        if (!json.contains("keys"))
        {
            Log::Error("AnimationCurve::FromJson: no \"keys\" in " + json.dump());
            return std::nullopt;
        }
        keys = &json["keys"];
    }
    if (!keys->is_array())
    {
        Log::Error("AnimationCurve::FromJson: the keys are not a list: " + json.dump());
        return std::nullopt;
    }

    AnimationCurve curve;
    for (std::size_t i = 0; i < keys->size(); ++i)
    {
        const std::optional<Keyframe> key = ReadKey((*keys)[i], i);
        // The empty check comes first because AddKey needs a key to read. An empty list passes
        // through the loop and gives a valid curve without keys.
        if (!key || curve.AddKey(*key) < 0) return std::nullopt;
    }
    return curve;
}

nlohmann::json AnimationCurve::ToJson() const
{
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& key : m_Keys)
        keys.push_back({{"time", key.time},
                        {"value", key.value},
                        {"inTangent", key.inTangent},
                        {"outTangent", key.outTangent}});
    return {{"keys", keys}};
}

bool operator==(const Keyframe& a, const Keyframe& b)
{
    return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
           a.outTangent == b.outTangent;
}

// Compares the keys exactly, not the shapes: two curves that evaluate alike through different keys
// are unequal.
bool operator==(const AnimationCurve& a, const AnimationCurve& b)
{
    return a.m_Keys == b.m_Keys;
}

} // namespace engine
