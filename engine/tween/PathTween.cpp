/*
 * Moves a Vector3 along straight segments, with progress measured by distance so that long and
 * short segments run at one speed. Startup must come first: it builds the waypoints and running
 * distances that Render reads through PointAt.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>
#include <utility>

namespace engine
{

PathTween::PathTween(Getter getter, Setter setter, std::vector<Vector3> points, float duration)
    : Tween(duration), m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_Points(std::move(points))
{
}

// Rebuilds everything, so a repeated call starts from the current position. A start at the origin
// with points (3, 0, 0) and (3, 4, 0) gives distances 0, 3, 7.
void PathTween::Startup()
{
    m_Waypoints.clear();
    m_Waypoints.reserve(m_Points.size() + 1);
    m_Waypoints.push_back(m_Getter && TargetAlive() ? m_Getter() : Vector3::Zero());
    m_Waypoints.insert(m_Waypoints.end(), m_Points.begin(), m_Points.end());

    m_Distances.assign(1, 0.0f);
    m_Length = 0.0f;
    for (std::size_t i = 1; i < m_Waypoints.size(); ++i)
    {
        m_Length += Vector3::Distance(m_Waypoints[i - 1], m_Waypoints[i]);
        m_Distances.push_back(m_Length);
    }
}

Vector3 PathTween::PointAt(float fraction) const
{
    if (m_Waypoints.empty()) return Vector3::Zero();
    // Overshooting easings are held at the path's ends.
    if (m_Length <= 0.0f || fraction <= 0.0f)
        return fraction >= 1.0f ? m_Waypoints.back() : m_Waypoints.front();
    if (fraction >= 1.0f) return m_Waypoints.back();

    // With distances 0, 3, 7, fraction 0.5 means 3.5: the last segment, t = 0.125.
    const float distance = fraction * m_Length;
    // First waypoint at or beyond the distance; segments of zero length are passed over.
    const auto next = std::lower_bound(m_Distances.begin() + 1, m_Distances.end(), distance);
    const std::size_t i = static_cast<std::size_t>(next - m_Distances.begin());
    if (i >= m_Waypoints.size()) return m_Waypoints.back();
    const float segment = m_Distances[i] - m_Distances[i - 1];
    const float t = segment > 0.0f ? (distance - m_Distances[i - 1]) / segment : 1.0f;
    return Vector3::LerpUnclamped(m_Waypoints[i - 1], m_Waypoints[i], t);
}

void PathTween::Render(int loopIndex, double loopTime, bool, bool)
{
    if (m_Setter && TargetAlive()) m_Setter(PointAt(EasedFraction(loopIndex, loopTime)));
}

} // namespace engine
