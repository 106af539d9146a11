#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine
{

// Moves a position along straight segments through waypoints at an even speed: the path starts
// where the position is when the tween first runs and goes through every point in order; the
// eased fraction of the time is the fraction of the path's length covered.
class PathTween final : public Tween
{
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    PathTween(Getter getter, Setter setter, std::vector<Vector3> points, float duration);

    // The waypoints from the start position on (empty before the tween has run).
    const std::vector<Vector3>& Waypoints() const { return m_Waypoints; }
    float PathLength() const { return m_Length; }
    std::string_view KindName() const override { return "PathTween"; }

protected:
    void Startup() override;
    void Render(int loopIndex, double loopTime, bool callbacks, bool jump) override;

private:
    Vector3 PointAt(float fraction) const;

    Getter m_Getter;
    Setter m_Setter;
    std::vector<Vector3> m_Points;
    std::vector<Vector3> m_Waypoints;
    std::vector<float> m_Distances; // distance along the path at each waypoint
    float m_Length = 0.0f;
};

} // namespace engine
