#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace engine
{

// One key of an animation curve: a value at a time, with the slopes on either side.
// An infinite tangent holds the value flat until the next key (a step).
struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A curve through keyframes, cubic Hermite between neighbouring keys and flat outside the
// first and last key. View templates carry curves as settings (for example the easing of a
// slide); tweens can ease by one.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    // The keys are sorted by time; of keys with equal times the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-curve from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The value v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);

    // The value at time t; 0 for a curve without keys.
    float Evaluate(float t) const;

    // Adds a key in time order; returns its index, or -1 (logged) when a key already sits at
    // that time or a number is not finite.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

    const std::vector<Keyframe>& Keys() const { return m_Keys; }
    std::size_t Length() const { return m_Keys.size(); }
    // Time of the first and of the last key (0 without keys).
    float StartTime() const;
    float EndTime() const;

    // Reads {"keys": [...]} or a bare array of keys; a key is {"time", "value", "inTangent",
    // "outTangent"} (tangents optional) or [time, value] / [time, value, in, out]. A malformed
    // curve is logged and gives nothing.
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    friend bool operator==(const AnimationCurve& a, const AnimationCurve& b);

private:
    std::vector<Keyframe> m_Keys;
};

bool operator==(const Keyframe& a, const Keyframe& b);

} // namespace engine
