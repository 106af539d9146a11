#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine
{

class EventData;
class Skeleton;

// A named timeline of a skeleton: bone poses and slot colours and attachments over time, and
// timed events.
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

    // An angle added to the bone's setup angle (degrees).
    struct RotateKey
    {
        float Time;
        float Angle;
    };

    // Factors of the bone's setup scale.
    struct ScaleKey
    {
        float Time;
        float X;
        float Y;
    };

    // Each list sorted by time; an empty list leaves that part of the bone alone.
    struct BoneTimeline
    {
        int BoneIndex;
        std::vector<BoneKey> Keys;
        std::vector<RotateKey> Rotate;
        std::vector<ScaleKey> Scale;
    };

    struct ColorKey
    {
        float Time;
        engine::Color Color;
    };

    // From its time on the slot shows the worn skin's attachment of that name; an empty name
    // hides it.
    struct AttachmentKey
    {
        float Time;
        std::string Name;
    };

    // Colour linear between keys; attachments stepped. Each list sorted by time.
    struct SlotTimeline
    {
        int SlotIndex;
        std::vector<ColorKey> Colors;
        std::vector<AttachmentKey> Attachments;
    };

    // Every key list is sorted here (stable, so equal times keep their order).
    Animation(std::string name, float duration, std::vector<EventKey> events, std::vector<BoneTimeline> bones,
              std::vector<SlotTimeline> slots = {});

    const std::string& Name() const { return m_Name; }
    float Duration() const { return m_Duration; }
    const std::vector<EventKey>& Events() const { return m_Events; }
    const std::vector<BoneTimeline>& BoneTimelines() const { return m_Bones; }
    const std::vector<SlotTimeline>& SlotTimelines() const { return m_Slots; }

    // Poses the keyed bones and slots at a time of the animation (linear between keys, held
    // before the first and after the last; an attachment timeline does nothing before its first
    // key). What has no timeline is left as it is.
    void Apply(Skeleton& skeleton, float time) const;

    // The offset of a timeline at a time.
    static void Evaluate(const BoneTimeline& timeline, float time, float& x, float& y);

private:
    std::string m_Name;
    float m_Duration;
    std::vector<EventKey> m_Events;
    std::vector<BoneTimeline> m_Bones;
    std::vector<SlotTimeline> m_Slots;
};

} // namespace engine
