/*
 * Samples key lists at a given time and writes the result to a skeleton's bones and slots. The
 * constructor sorts every list because sampling reads the first and last keys as the limits and
 * searches between them by halving. Keyed bone values are computed from the setup pose, not from
 * the bone's current one, so applying the same time twice does not add up.
 */
#include "engine/skeleton/Animation.h"

#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"

#include <algorithm>

namespace engine
{
namespace
{

// Order among equal times matters for jumps: with keys at 0, 1 (A), 1 (B) and 2, the value runs
// towards A before time 1 and starts from B at time 1.
template <class Key> void SortByTime(std::vector<Key>& keys)
{
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

// The pair of keys around a time and how far between them it lies (0 before the first key, 1
// after the last); the keys must not be empty.
template <class Key>
void Segment(const std::vector<Key>& keys, float time, const Key*& a, const Key*& b, float& t)
{
    // This test and the next also cover a list with one key, and they ensure that the search below
    // finds a key with another one before it.
    if (time <= keys.front().Time)
    {
        a = b = &keys.front();
        t = 0.0f;
        return;
    }
    if (time >= keys.back().Time)
    {
        a = b = &keys.back();
        t = 1.0f;
        return;
    }
    // First key after the time; the one before it starts the segment.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float at, const Key& key) { return at < key.Time; });
    b = &*next;
    a = &*(next - 1);
    const float span = b->Time - a->Time;
    // Keys at 1 and 3 with time 1.5 give (1.5 - 1) / 2 = 0.25.
    t = span > 0.0f ? (time - a->Time) / span : 1.0f;
}

} // namespace

Animation::Animation(std::string name, float duration, std::vector<EventKey> events,
                     std::vector<BoneTimeline> bones, std::vector<SlotTimeline> slots)
    : m_Name(std::move(name)), m_Duration(duration), m_Events(std::move(events)), m_Bones(std::move(bones)),
      m_Slots(std::move(slots))
{
    SortByTime(m_Events);
    for (BoneTimeline& timeline : m_Bones)
    {
        SortByTime(timeline.Keys);
        SortByTime(timeline.Rotate);
        SortByTime(timeline.Scale);
    }
    for (SlotTimeline& timeline : m_Slots)
    {
        SortByTime(timeline.Colors);
        SortByTime(timeline.Attachments);
    }
}

// Gives only the position offset; adding the setup position is left to the caller.
void Animation::Evaluate(const BoneTimeline& timeline, float time, float& x, float& y)
{
    if (timeline.Keys.empty())
    {
        x = y = 0.0f;
        return;
    }
    const BoneKey* a = nullptr;
    const BoneKey* b = nullptr;
    float t = 0.0f;
    Segment(timeline.Keys, time, a, b, t);
    // Outside the keyed range a and b are the same key, so the difference is zero and that key's
    // value is held whatever t is.
    x = a->X + (b->X - a->X) * t;
    y = a->Y + (b->Y - a->Y) * t;
}

// If two timelines name the same bone and key the same property, the later one wins, because each
// starts again from the setup pose.
void Animation::Apply(Skeleton& skeleton, float time) const
{
    std::vector<Bone>& bones = skeleton.Bones();
    for (const BoneTimeline& timeline : m_Bones)
    {
        // Timelines for a bone this skeleton does not have are skipped, and the others still
        // apply.
        if (timeline.BoneIndex < 0 || static_cast<std::size_t>(timeline.BoneIndex) >= bones.size()) continue;
        Bone& bone = bones[static_cast<std::size_t>(timeline.BoneIndex)];
        const BoneData& setup = bone.Data();
        // Evaluate gives a zero offset for an empty list, which would move the bone back to its
        // setup position; this test leaves it where it is.
        if (!timeline.Keys.empty())
        {
            float x = 0.0f;
            float y = 0.0f;
            Evaluate(timeline, time, x, y);
            bone.X = setup.X() + x;
            bone.Y = setup.Y() + y;
        }
        if (!timeline.Rotate.empty())
        {
            const RotateKey* a = nullptr;
            const RotateKey* b = nullptr;
            float t = 0.0f;
            Segment(timeline.Rotate, time, a, b, t);
            // Angles are interpolated as plain numbers, not by the shortest turn: keys of 350 and
            // 10 give 180 halfway, before the setup angle is added.
            bone.Rotation = setup.Rotation() + a->Angle + (b->Angle - a->Angle) * t;
        }
        if (!timeline.Scale.empty())
        {
            const ScaleKey* a = nullptr;
            const ScaleKey* b = nullptr;
            float t = 0.0f;
            Segment(timeline.Scale, time, a, b, t);
            // The factor is interpolated first and then multiplies the setup scale: setup 2 with
            // factors 1 and 1.5 gives 2.5 halfway.
            bone.ScaleX = setup.ScaleX() * (a->X + (b->X - a->X) * t);
            bone.ScaleY = setup.ScaleY() * (a->Y + (b->Y - a->Y) * t);
        }
    }

    std::vector<Slot>& slots = skeleton.Slots();
    for (const SlotTimeline& timeline : m_Slots)
    {
        if (timeline.SlotIndex < 0 || static_cast<std::size_t>(timeline.SlotIndex) >= slots.size()) continue;
        Slot& slot = slots[static_cast<std::size_t>(timeline.SlotIndex)];
        if (!timeline.Colors.empty())
        {
            const ColorKey* a = nullptr;
            const ColorKey* b = nullptr;
            float t = 0.0f;
            Segment(timeline.Colors, time, a, b, t);
            // The keyed colour replaces the slot's colour. Segment keeps t within 0 to 1, so no
            // clamping is needed.
            slot.Color = Color::LerpUnclamped(a->Color, b->Color, t);
        }
        // The test against the first key also guarantees that next - 1 below exists.
        if (!timeline.Attachments.empty() && time >= timeline.Attachments.front().Time)
        {
            // The last key at or before the time.
            const auto next =
                std::upper_bound(timeline.Attachments.begin(), timeline.Attachments.end(), time,
                                 [](float at, const AttachmentKey& key) { return at < key.Time; });
            const std::string& name = (next - 1)->Name;
            const auto& shown = slot.GetAttachment();
            if (name.empty())
                slot.SetAttachment(nullptr);
            else if (!shown || shown->Name() != name)
                slot.SetAttachment(skeleton.GetAttachment(timeline.SlotIndex, name));
        }
    }
}

} // namespace engine
