/*
 * Keeps attachments in a flat list in which a pair of slot index and name occurs at most once.
 * Setting, getting and removing all find their entry through IndexOf, and AddSkin merges by
 * calling SetAttachment for each entry of the other skin.
 */
#include "engine/skeleton/Skin.h"

#include "engine/core/Log.h"
#include "engine/skeleton/Attachment.h"

namespace engine
{

int Skin::IndexOf(int slotIndex, std::string_view name) const
{
    // Skins hold a few dozen attachments at most: a linear walk keeps the insertion order.
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].SlotIndex == slotIndex && m_Entries[i].Name == name) return static_cast<int>(i);
    return -1;
}

void Skin::SetAttachment(int slotIndex, std::string_view name, std::shared_ptr<const Attachment> attachment)
{
    if (slotIndex < 0 || !attachment)
    {
        Log::Error("Skin.SetAttachment: skin \"" + m_Name + "\" refused attachment \"" + std::string(name) +
                   "\" (slot " + std::to_string(slotIndex) + (attachment ? ")" : ", no attachment)"));
        return;
    }
    // Overwriting in place keeps the entry's position, so replacing an attachment does not change
    // the order Attachments() shows.
    if (const int index = IndexOf(slotIndex, name); index >= 0)
    {
        m_Entries[static_cast<std::size_t>(index)].Value = std::move(attachment);
        return;
    }
    m_Entries.push_back({slotIndex, std::string(name), std::move(attachment)});
}

std::shared_ptr<const Attachment> Skin::GetAttachment(int slotIndex, std::string_view name) const
{
    const int index = IndexOf(slotIndex, name);
    return index >= 0 ? m_Entries[static_cast<std::size_t>(index)].Value : nullptr;
}

bool Skin::RemoveAttachment(int slotIndex, std::string_view name)
{
    const int index = IndexOf(slotIndex, name);
    if (index < 0) return false;
    // Later entries move down by one, so an index found before this no longer holds.
    m_Entries.erase(m_Entries.begin() + index);
    return true;
}

void Skin::AddSkin(const Skin& other)
{
    if (&other == this) return;
    for (const Entry& entry : other.m_Entries)
        SetAttachment(entry.SlotIndex, entry.Name, entry.Value);
}

std::shared_ptr<Skin> Skin::GetRepackedSkin(std::string newName) const
{
    auto repacked = std::make_shared<Skin>(std::move(newName));
    // Copies the list but shares the attachment objects: setting or removing entries in one skin
    // leaves the other as it was.
    repacked->m_Entries = m_Entries;
    return repacked;
}

} // namespace engine
