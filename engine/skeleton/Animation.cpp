#include "engine/skeleton/Animation.h"

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/Skeleton.h"

#include <algorithm>

namespace engine
{

Animation::Animation(std::string name, float duration, std::vector<EventKey> events,
                     std::vector<BoneTimeline> bones)
    : m_Name(std::move(name)), m_Duration(duration), m_Events(std::move(events)), m_Bones(std::move(bones))
{
    std::stable_sort(m_Events.begin(), m_Events.end(),
                     [](const EventKey& a, const EventKey& b) { return a.Time < b.Time; });
    for (BoneTimeline& timeline : m_Bones)
        std::stable_sort(timeline.Keys.begin(), timeline.Keys.end(),
                         [](const BoneKey& a, const BoneKey& b) { return a.Time < b.Time; });
}

void Animation::Evaluate(const BoneTimeline& timeline, float time, float& x, float& y)
{
    const std::vector<BoneKey>& keys = timeline.Keys;
    if (keys.empty())
    {
        x = y = 0.0f;
        return;
    }
    if (time <= keys.front().Time)
    {
        x = keys.front().X;
        y = keys.front().Y;
        return;
    }
    if (time >= keys.back().Time)
    {
        x = keys.back().X;
        y = keys.back().Y;
        return;
    }
    // First key after the time; the one before it starts the segment.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const BoneKey& key) { return t < key.Time; });
    const BoneKey& b = *next;
    const BoneKey& a = *(next - 1);
    const float span = b.Time - a.Time;
    const float t = span > 0.0f ? (time - a.Time) / span : 1.0f;
    x = a.X + (b.X - a.X) * t;
    y = a.Y + (b.Y - a.Y) * t;
}

void Animation::Apply(Skeleton& skeleton, float time) const
{
    std::vector<Bone>& bones = skeleton.Bones();
    for (const BoneTimeline& timeline : m_Bones)
    {
        if (timeline.BoneIndex < 0 || static_cast<std::size_t>(timeline.BoneIndex) >= bones.size()) continue;
        Bone& bone = bones[static_cast<std::size_t>(timeline.BoneIndex)];
        float x = 0.0f;
        float y = 0.0f;
        Evaluate(timeline, time, x, y);
        bone.X = bone.Data().X() + x;
        bone.Y = bone.Data().Y() + y;
    }
}

} // namespace engine
