#pragma once

#include <string>
#include <vector>

namespace engine
{

class EventData;
class Skeleton;

// A named timeline of a skeleton: bone positions over time and timed events.
class Animation
{
public:
    // An event key: when it fires and the payload it carries.
    struct EventKey
    {
        float Time;
        const EventData* Data;
        int Int;
        float Float;
        std::string String;
    };

    // A bone position key: the offset from the bone's setup position at that time.
    struct BoneKey
    {
        float Time;
        float X;
        float Y;
    };

    struct BoneTimeline
    {
        int BoneIndex;
        std::vector<BoneKey> Keys; // sorted by time, at least one
    };

    // Event keys and bone keys are sorted here (stable, so equal times keep their order).
    Animation(std::string name, float duration, std::vector<EventKey> events,
              std::vector<BoneTimeline> bones);

    const std::string& Name() const { return m_Name; }
    float Duration() const { return m_Duration; }
    const std::vector<EventKey>& Events() const { return m_Events; }
    const std::vector<BoneTimeline>& BoneTimelines() const { return m_Bones; }

    // Poses the keyed bones at a time of the animation (linear between keys, held before the
    // first and after the last). Bones without a timeline are left as they are.
    void Apply(Skeleton& skeleton, float time) const;

    // The offset of a timeline at a time.
    static void Evaluate(const BoneTimeline& timeline, float time, float& x, float& y);

private:
    std::string m_Name;
    float m_Duration;
    std::vector<EventKey> m_Events;
    std::vector<BoneTimeline> m_Bones;
};

} // namespace engine
