/*
 * Remembers unknown member names beside their messages; a linear search of those names drops a
 * repeat before it is stored.
 */
#include "tables/TableReadReport.h"

#include <algorithm>

bool TableReadReport::HasUnknownMember(std::string_view member) const
{
    return std::find(m_UnknownNames.begin(), m_UnknownNames.end(), member) != m_UnknownNames.end();
}

void TableReadReport::AddUnknownMember(std::string_view member, std::string text)
{
    if (HasUnknownMember(member)) return;
    m_UnknownNames.emplace_back(member);
    m_UnknownMembers.push_back(std::move(text));
}
