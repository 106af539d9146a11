/*
 * Turns the text of a JSON skeleton into SkeletonData, section by section. Read parses the text
 * and FromJson drives a Reader through bones, slots, skins, events and animations, in that order,
 * because each section resolves names against lists filled before it. A faulty entry is reported
 * and usually dropped while the rest is still read; invalid JSON, a root that is no object and a
 * skeleton without bones give null instead. Names become list indices here, and event keys hold
 * pointers to their definitions.
 */
#include "engine/skeleton/SkeletonJson.h"

#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJsonFields.h"
#include "engine/skeleton/Skin.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine
{
namespace
{

using Json = nlohmann::json;

// Reads the sections of one file; every complaint names the file and the entry.
class Reader : public SkeletonJsonFields
{
public:
    using SkeletonJsonFields::SkeletonJsonFields;

    // A bone's index is the list's size when it is added, not its place in the file, so indices
    // stay without gaps when an entry is dropped. If entry 1 of three is rejected, entry 2 becomes
    // bone 1.
    void ReadBones(const Json& root, std::vector<BoneData>& bones) const
    {
        ReadNamedList(root, "bones", "bone", bones,
                      [&](const Json& item, const std::string& where, const std::string& name)
                      {
                          int parent = -1;
                          const std::string parentName = Text(item, "parent", where);
                          if (!parentName.empty())
                          {
                              // Only bones accepted so far are in the list, so a bone naming
                              // itself, a later bone or a dropped one is rejected. This keeps
                              // parents before children, which the Skeleton constructor and its
                              // single update pass depend on. Dropping a bone therefore also drops
                              // its descendants and the slots attached to them.
                              parent = IndexOf(bones, parentName);
                              if (parent < 0)
                              {
                                  Error(where + ": parent \"" + parentName + "\" of \"" + name +
                                        "\" is not an earlier bone");
                                  return;
                              }
                          }
                          bones.emplace_back(
                              static_cast<int>(bones.size()), name, parent, Number(item, "x", 0.0f, where),
                              Number(item, "y", 0.0f, where), Number(item, "rotation", 0.0f, where),
                              Number(item, "scaleX", 1.0f, where), Number(item, "scaleY", 1.0f, where));
                      });
    }

    void ReadSlots(const Json& root, const std::vector<BoneData>& bones, std::vector<SlotData>& slots) const
    {
        ReadNamedList(root, "slots", "slot", slots,
                      [&](const Json& item, const std::string& where, const std::string& name)
                      {
                          const std::string boneName = Text(item, "bone", where);
                          // Accepted bones have non-empty names, so a slot that gives no bone also
                          // ends up here with -1 and is dropped.
                          const int bone = IndexOf(bones, boneName);
                          if (bone < 0)
                          {
                              Error(where + ": bone \"" + boneName + "\" of slot \"" + name +
                                    "\" does not exist");
                              return;
                          }
                          // The attachment name is stored unchecked because the skins are not read
                          // yet; CheckSetupAttachments looks at it afterwards.
                          slots.emplace_back(static_cast<int>(slots.size()), name, bone,
                                             Text(item, "attachment", where),
                                             ColorValue(item, "color", Color::White(), where));
                      });
    }

    std::vector<std::shared_ptr<Skin>> ReadSkins(const Json& root, const std::vector<SlotData>& slots) const
    {
        std::vector<std::shared_ptr<Skin>> skins;
        // Added before the file is consulted, so the list is never empty and its front is the
        // default skin, which FromJson relies on, even when the early returns below are taken.
        skins.push_back(std::make_shared<Skin>("default"));
        const auto it = root.find("skins");
        if (it == root.end()) return skins;
        if (!it->is_object())
        {
            Error("\"skins\" is not an object");
            return skins;
        }
        for (const auto& [skinName, skinSlots] : it->items())
        {
            // A "default" entry in the file fills the skin already at the front instead of adding
            // a second one.
            std::shared_ptr<Skin> skin =
                skinName == "default" ? skins.front() : std::make_shared<Skin>(skinName);
            // Added before its content is checked, so a skin whose value is not an object still
            // exists by name, with no attachments.
            if (skin != skins.front()) skins.push_back(skin);
            if (!skinSlots.is_object())
            {
                Error("skin \"" + skinName + "\" is not an object");
                continue;
            }
            for (const auto& [slotName, attachments] : skinSlots.items())
            {
                const std::string where = "skin \"" + skinName + "\", slot \"" + slotName + "\"";
                const int slot = IndexOf(slots, slotName);
                if (slot < 0)
                {
                    Error(where + ": no such slot");
                    continue;
                }
                if (!attachments.is_object())
                {
                    Error(where + " is not an object");
                    continue;
                }
                for (const auto& [attachmentName, value] : attachments.items())
                {
                    const std::string at = where + ", attachment \"" + attachmentName + "\"";
                    if (!value.is_object())
                    {
                        Error(at + " is not an object");
                        continue;
                    }
                    std::string sprite = Text(value, "sprite", at);
                    // The attachment's own name doubles as its sprite name, so an entry "head"
                    // without a sprite uses the sprite "head".
                    if (sprite.empty()) sprite = attachmentName;
                    skin->SetAttachment(slot, attachmentName,
                                        std::make_shared<Attachment>(
                                            attachmentName, sprite, Number(value, "width", 1.0f, at),
                                            Number(value, "height", 1.0f, at), Number(value, "x", 0.0f, at),
                                            Number(value, "y", 0.0f, at),
                                            Number(value, "rotation", 0.0f, at)));
                }
            }
        }
        return skins;
    }

    void ReadEvents(const Json& root, std::vector<std::unique_ptr<EventData>>& events) const
    {
        ReadNamedList(root, "events", "event", events,
                      [&](const Json& item, const std::string& where, const std::string& name)
                      {
                          // Each definition has its own allocation, so its address stays the same
                          // while the list grows; event keys point at it, and a raised event is
                          // recognised by that address.
                          auto event = std::make_unique<EventData>(name);
                          event->Int = Integer(item, "int", 0, where);
                          event->Float = Number(item, "float", 0.0f, where);
                          event->String = Text(item, "string", where);
                          events.push_back(std::move(event));
                      });
    }

    // Reads bone timelines, slot timelines and events in turn, then settles the duration.
    // Timelines and keys with faults are reported and left out, but the animation itself is always
    // returned, even if nothing in it was usable.
    std::unique_ptr<Animation> ReadAnimation(const Json& item, const std::string& name,
                                             const std::vector<BoneData>& bones,
                                             const std::vector<SlotData>& slots,
                                             const std::vector<std::unique_ptr<EventData>>& events) const
    {
        const std::string at = "animation \"" + name + "\"";

        std::vector<Animation::BoneTimeline> timelines;
        // Latest key time seen in the whole animation, raised by each section below and used as
        // the duration when the file gives none. With a bone key at 0.5, a color key at 1.2 and an
        // event at 0.8, the duration becomes 1.2.
        float lastKey = 0.0f;
        if (const Json* list = Array(item, "bones"))
        {
            for (const Json& timeline : *list)
            {
                // An entry that is no object gets an empty name, which matches no bone, so it
                // falls through to the error below without a check of its own.
                const std::string boneName =
                    timeline.is_object() ? Text(timeline, "bone", at) : std::string();
                const int bone = IndexOf(bones, boneName);
                const std::string of = at + ", timeline of bone \"" + boneName + "\"";
                Animation::BoneTimeline read{bone, {}, {}, {}};
                if (bone >= 0)
                {
                    ReadKeys(timeline, "keys", of, lastKey, read.Keys,
                             [&](const Json& key, float time) {
                                 return Animation::BoneKey{time, Number(key, "x", 0.0f, of),
                                                           Number(key, "y", 0.0f, of)};
                             });
                    ReadKeys(timeline, "rotate", of, lastKey, read.Rotate,
                             [&](const Json& key, float time) {
                                 return Animation::RotateKey{time, Number(key, "angle", 0.0f, of)};
                             });
                    // Scale keys default to 1 and not 0, so a key that names just one axis leaves
                    // the other at its neutral factor.
                    ReadKeys(timeline, "scale", of, lastKey, read.Scale,
                             [&](const Json& key, float time) {
                                 return Animation::ScaleKey{time, Number(key, "x", 1.0f, of),
                                                            Number(key, "y", 1.0f, of)};
                             });
                }
                // One test covers both faults: an unknown bone skipped the reads above, so its
                // three lists are empty too. Any one non-empty list is enough to keep the
                // timeline, and a kept timeline has a valid bone index.
                if (read.Keys.empty() && read.Rotate.empty() && read.Scale.empty())
                {
                    Error(of + " needs an existing bone and keys");
                    continue;
                }
                timelines.push_back(std::move(read));
            }
        }

        std::vector<Animation::SlotTimeline> slotTimelines;
        if (const Json* list = Array(item, "slots"))
        {
            for (const Json& timeline : *list)
            {
                const std::string slotName =
                    timeline.is_object() ? Text(timeline, "slot", at) : std::string();
                const int slot = IndexOf(slots, slotName);
                const std::string of = at + ", timeline of slot \"" + slotName + "\"";
                Animation::SlotTimeline read{slot, {}, {}};
                if (slot >= 0)
                {
                    ReadKeys(
                        timeline, "color", of, lastKey, read.Colors,
                        [&](const Json& key, float time) {
                            return Animation::ColorKey{time, ColorValue(key, "color", Color::White(), of)};
                        });
                    ReadKeys(timeline, "attachment", of, lastKey, read.Attachments,
                             [&](const Json& key, float time)
                             {
                                 // A key without a name is treated like one whose name is null:
                                 // both store an empty attachment name.
                                 const auto name = key.find("name");
                                 // null hides the part.
                                 return Animation::AttachmentKey{time, name == key.end() || name->is_null()
                                                                           ? std::string()
                                                                           : Text(key, "name", of)};
                             });
                }
                // Works as for bones: an unknown slot has read no keys, so this also keeps -1 out
                // of the stored timelines.
                if (read.Colors.empty() && read.Attachments.empty())
                {
                    Error(of + " needs an existing slot and keys");
                    continue;
                }
                slotTimelines.push_back(std::move(read));
            }
        }

        std::vector<Animation::EventKey> keys;
        if (const Json* list = Array(item, "events"))
        {
            for (const Json& key : *list)
            {
                const std::string eventName = key.is_object() ? Text(key, "name", at) : std::string();
                // The definition must exist, since the key stores a pointer to it and takes its
                // missing values from it.
                const EventData* event = FindEvent(events, eventName);
                if (!event)
                {
                    Error(at + ": event \"" + eventName + "\" is not defined in \"events\"");
                    continue;
                }
                const float time = Number(key, "time", 0.0f, at);
                // Each payload value falls back to the definition separately, so a key may
                // override just one of them. For the string, the presence of the member decides,
                // not whether its text is empty. A negative time counts as 0.
                keys.push_back({time < 0.0f ? 0.0f : time, event, Integer(key, "int", event->Int, at),
                                Number(key, "float", event->Float, at),
                                key.contains("string") ? Text(key, "string", at) : event->String});
                // Uses the stored time, after negative values were raised to 0.
                lastKey = std::max(lastKey, keys.back().Time);
            }
        }

        // A duration in the file wins over the last key, whether it is longer or shorter.
        float duration = Number(item, "duration", lastKey, at);
        if (duration < 0.0f)
        {
            Error(at + ": negative duration");
            duration = lastKey;
        }
        for (auto& key : keys)
        {
            // Must wait until the duration is settled. With a duration of 1.0, an event at 1.5 is
            // moved to 1.0, while one at exactly 1.0 stays as it is. Bone and slot keys beyond the
            // end are left alone.
            if (key.Time > duration)
            {
                Error(at + ": event \"" + key.Data->Name() + "\" lies after the end; it fires at the end");
                key.Time = duration;
            }
        }
        return std::make_unique<Animation>(name, duration, std::move(keys), std::move(timelines),
                                           std::move(slotTimelines));
    }

    void ReadAnimations(const Json& root, const std::vector<BoneData>& bones,
                        const std::vector<SlotData>& slots,
                        const std::vector<std::unique_ptr<EventData>>& events,
                        std::vector<std::unique_ptr<Animation>>& animations) const
    {
        // The list being filled is also passed as the names taken, so a second animation of the
        // same name is rejected.
        ReadNamedList(root, "animations", "animation", animations,
                      [&](const Json& item, const std::string&, const std::string& name)
                      { animations.push_back(ReadAnimation(item, name, bones, slots, events)); });
    }

    // Runs once the slots and all skins are read, and only reports: the slot stays in the data.
    // One skin having the attachment is enough, as a slot may start with a part that just some
    // skins supply.
    void CheckSetupAttachments(const std::vector<SlotData>& slots,
                               const std::vector<std::shared_ptr<Skin>>& skins) const
    {
        for (const SlotData& slot : slots)
        {
            if (slot.AttachmentName().empty()) continue;
            bool found = false;
            for (const auto& skin : skins)
                found = found || skin->GetAttachment(slot.Index(), slot.AttachmentName()) != nullptr;
            if (!found)
                Error("slot \"" + slot.Name() + "\": setup attachment \"" + slot.AttachmentName() +
                      "\" is in no skin");
        }
    }

private:
    // Reads the key list `member` of a timeline (`of` names it): each key an object with a
    // "time" (negative counts as 0), made by make(key, time); a key that is no object is logged
    // and skipped.
    template <class Key, class Make>
    void ReadKeys(const Json& timeline, const char* member, const std::string& of, float& lastKey,
                  std::vector<Key>& keys, Make&& make) const
    {
        const auto list = timeline.find(member);
        // A missing list is normal and passes silently, since a timeline may carry only one kind
        // of key; the callers report a timeline that ends up with none.
        if (list == timeline.end()) return;
        if (!list->is_array())
        {
            Error(of + ": \"" + member + "\" is not an array");
            return;
        }
        for (const Json& key : *list)
        {
            if (!key.is_object())
            {
                Error(of + ": a key of \"" + member + "\" is not an object");
                continue;
            }
            // A key at -0.5 is stored at 0, and a key without a time also lands at 0.
            const float time = std::max(0.0f, Number(key, "time", 0.0f, of));
            keys.push_back(make(key, time));
            // Shared by the caller across its timelines, so it only ever rises; skipped keys do
            // not affect it.
            lastKey = std::max(lastKey, time);
        }
    }

    // Walks the list `member` of named entries (complaints say "<kind> <index>"): each must be an
    // object with a name no entry of `taken` has yet; read(item, where, name) is given the others.
    template <class Taken, class Read>
    void ReadNamedList(const Json& root, const char* member, const char* kind, const Taken& taken,
                       Read&& read) const
    {
        const Json* list = Array(root, member);
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i)
        {
            const Json& item = (*list)[i];
            // Counts places in the file, including dropped entries, so a message points at the
            // right entry even where it differs from the index the item gets.
            const std::string where = std::string(kind) + " " + std::to_string(i);
            if (!item.is_object())
            {
                Error(where + " is not an object");
                continue;
            }
            const std::string name = Text(item, "name", where);
            if (name.empty())
            {
                Error(where + " has no name");
                continue;
            }
            // Callers pass the list that read appends to, so this check sees the entries accepted
            // so far and the first definition wins. An entry that read itself turned down was
            // never added, and its name can still be used by a later one.
            if (Contains(taken, name))
            {
                Error(where + ": " + kind + " \"" + name + "\" is defined twice");
                continue;
            }
            read(item, where, name);
        }
    }

    // A linear search giving the position of the first match or -1. Callers store the position as
    // the bone or slot index, which holds because the lists are only appended to while reading.
    template <class List> static int IndexOf(const List& list, const std::string& name)
    {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (NameOf(list[i]) == name) return static_cast<int>(i);
        return -1;
    }
    template <class List> static bool Contains(const List& list, const std::string& name)
    {
        return IndexOf(list, name) >= 0;
    }
    template <class T> static const std::string& NameOf(const T& item) { return item.Name(); }
    // Preferred by overload resolution for lists of unique_ptr, so IndexOf works on lists of
    // values and of owned pointers alike.
    template <class T> static const std::string& NameOf(const std::unique_ptr<T>& item)
    {
        return item->Name();
    }
    static const EventData* FindEvent(const std::vector<std::unique_ptr<EventData>>& events,
                                      const std::string& name)
    {
        const int index = IndexOf(events, name);
        // The pointer is to the definition itself and not to the list's element, so it stays valid
        // as long as the data owns the event.
        return index >= 0 ? events[static_cast<std::size_t>(index)].get() : nullptr;
    }
};

} // namespace

// Handles only the syntax: a parse exception is caught here, reported with the parser's own
// message and turned into null. Whatever parses goes to FromJson, which checks the structure.
std::shared_ptr<SkeletonData> SkeletonJson::Read(std::string_view text, std::string_view place)
{
    Json root;
    try
    {
        root = Json::parse(text);
    }
    catch (const Json::exception& error)
    {
        Reader(place).Error(std::string("not valid JSON: ") + error.what());
        return nullptr;
    }
    return FromJson(root, place);
}

std::shared_ptr<SkeletonData> SkeletonJson::FromJson(const Json& root, std::string_view place)
{
    const Reader reader(place);
    if (!root.is_object())
    {
        reader.Error("the file is not a JSON object");
        return nullptr;
    }
    std::string name = reader.Text(root, "name", "skeleton");
    // A file without a name is called after the place it was read from, so later messages can
    // still identify the skeleton.
    auto data = std::make_shared<SkeletonData>(name.empty() ? std::string(place) : std::move(name));
    data->Width = reader.Number(root, "width", 0.0f, "skeleton");
    data->Height = reader.Number(root, "height", 0.0f, "skeleton");
    data->AtlasAddress = reader.Text(root, "atlas", "skeleton");

    reader.ReadBones(root, data->m_Bones);
    // Checked before anything else is read, because slots and bone timelines need a bone to refer
    // to. This is also reached when bones were listed but each one was rejected.
    if (data->m_Bones.empty())
    {
        reader.Error("the skeleton has no bones");
        return nullptr;
    }
    reader.ReadSlots(root, data->m_Bones, data->m_Slots);
    std::vector<std::shared_ptr<Skin>> skins = reader.ReadSkins(root, data->m_Slots);
    // Needs both lists complete; it changes neither.
    reader.CheckSetupAttachments(data->m_Slots, skins);
    // ReadSkins puts the default skin first, so this is never null. The same object also stays in
    // m_Skins, where FindSkin can find it by name.
    data->m_DefaultSkin = skins.front();
    data->m_Skins.assign(skins.begin(), skins.end());
    reader.ReadEvents(root, data->m_Events);
    // Comes last because its timelines and event keys refer to the bones, slots and events stored
    // above.
    reader.ReadAnimations(root, data->m_Bones, data->m_Slots, data->m_Events, data->m_Animations);
    return data;
}

} // namespace engine
