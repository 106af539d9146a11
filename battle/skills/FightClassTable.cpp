/*
 * Adds a fixed list of fighter classes to the IFightSkill registry and takes them out again by
 * name.
 */
#include "battle/skills/FightClassTable.h"

#include <utility>

FightClassTable::FightClassTable(std::vector<Entry> entries) : m_Entries(std::move(entries))
{
    for (const Entry& entry : m_Entries)
        m_Names.emplace_back(entry.className);
}

void FightClassTable::Register() const
{
    // A name that is already registered keeps the factory it has.
    for (const Entry& entry : m_Entries)
        if (!IFightSkill::IsRegistered(entry.className))
            IFightSkill::Register(entry.className, entry.factory);
}

void FightClassTable::Unregister() const
{
    for (const Entry& entry : m_Entries)
        IFightSkill::Unregister(entry.className);
}
