#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Attachment;

// A set of attachments by (slot index, attachment name). A skeleton looks an attachment up in
// its skin first and in the data's default skin after.
class Skin
{
public:
    struct Entry
    {
        int SlotIndex;
        std::string Name;
        std::shared_ptr<const Attachment> Value;
    };

    explicit Skin(std::string name) : m_Name(std::move(name)) {}

    const std::string& Name() const { return m_Name; }

    // Replaces an attachment of the same slot and name. A negative slot or a null attachment is
    // refused (logged).
    void SetAttachment(int slotIndex, std::string_view name, std::shared_ptr<const Attachment> attachment);
    std::shared_ptr<const Attachment> GetAttachment(int slotIndex, std::string_view name) const;
    bool RemoveAttachment(int slotIndex, std::string_view name);
    // Adds every attachment of the other skin; the other's win where both have one.
    void AddSkin(const Skin& other);
    void Clear() { m_Entries.clear(); }

    // In the order they were first set.
    const std::vector<Entry>& Attachments() const { return m_Entries; }

    // Repacking into one runtime atlas is drawing optimisation we do not need: the result is a
    // skin of that name with the same attachments.
    std::shared_ptr<Skin> GetRepackedSkin(std::string newName) const;

private:
    // Index into m_Entries, or -1.
    int IndexOf(int slotIndex, std::string_view name) const;

    std::string m_Name;
    std::vector<Entry> m_Entries;
};

} // namespace engine
