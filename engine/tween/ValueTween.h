#pragma once

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace engine
{

// A tween of one value read through a getter and written through a setter: float, double, int
// (rounded to the nearest), Vector2, Vector3 or Color. The start value is read from the getter
// when the tween first runs, unless From or ChangeStartValue gave one.
template <class T> class ValueTween final : public Tween
{
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Called whenever both ends are known, to bend them (a rotation takes the short way round).
    using Adjust = std::function<void(const T& start, T& end)>;

    ValueTween(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_End(end)
    {
    }

    void SetAdjust(Adjust adjust) { m_Adjust = std::move(adjust); }
    const T& StartValue() const { return m_Start; }
    const T& EndValue() const { return m_End; }
    bool HasStartValue() const { return m_StartKnown; }
    std::string_view KindName() const override { return "Tween"; }

protected:
    void Startup() override
    {
        if (!m_StartKnown)
        {
            m_Start = Read();
            m_StartKnown = true;
            ApplyAdjust();
        }
    }

    void Render(int loopIndex, double loopTime, bool, bool) override
    {
        if (m_Setter && TargetAlive())
            m_Setter(TweenValues::Lerp(m_Start, m_End, EasedFraction(loopIndex, loopTime)));
    }

    bool SwapFrom(const char*) override
    {
        m_Start = m_End;
        m_End = Read();
        m_StartKnown = true;
        ApplyAdjust();
        return true;
    }

    bool AssignStart(const TweenValue& value, const char* place) override
    {
        const std::optional<T> start = Convert(value, place);
        if (!start) return false;
        m_Start = *start;
        m_StartKnown = true;
        ApplyAdjust();
        return true;
    }

    bool AssignEnd(const TweenValue& value, const char* place) override
    {
        const std::optional<T> end = Convert(value, place);
        if (!end) return false;
        m_End = *end;
        if (m_StartKnown) ApplyAdjust();
        return true;
    }

    bool SnapStart(const char*) override
    {
        m_Start = Read();
        m_StartKnown = true;
        return true;
    }

private:
    T Read() const { return (m_Getter && TargetAlive()) ? m_Getter() : m_Start; }

    void ApplyAdjust()
    {
        if (m_Adjust) m_Adjust(m_Start, m_End);
    }

    std::optional<T> Convert(const TweenValue& value, const char* place) const
    {
        std::optional<T> converted = TweenValues::As<T>(value);
        if (!converted)
            Log::Error(std::string("Tween::") + place + ": a " + TweenValues::KindName(value) +
                       " value does not fit this tween");
        return converted;
    }

    Getter m_Getter;
    Setter m_Setter;
    Adjust m_Adjust;
    T m_Start{};
    T m_End{};
    bool m_StartKnown = false;
};

} // namespace engine
