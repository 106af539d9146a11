/*
 * Keeps keys in insertion order in a vector, with a hash index from key to position.
 */
#include "ui/redpoint/RedPointKeyMap.h"

RedPointKeyMap::RedPointKeyMap(std::size_t capacity)
{
    m_Entries.reserve(capacity);
    m_Index.reserve(capacity);
}

bool RedPointKeyMap::TryAdd(std::string key, RedPointConst::RedPointType type)
{
    if (m_Index.find(key) != m_Index.end()) return false;
    // Must come before the append: the size is still the new entry's position, and key has not
    // been moved from yet.
    m_Index.emplace(key, m_Entries.size());
    m_Entries.emplace_back(std::move(key), type);
    return true;
}

bool RedPointKeyMap::ContainsKey(std::string_view key) const
{
    return m_Index.find(key) != m_Index.end();
}

RedPointConst::RedPointType RedPointKeyMap::KindOf(std::string_view key) const
{
    const auto it = m_Index.find(key);
    return it == m_Index.end() ? RedPointConst::RedPointType::None : m_Entries[it->second].second;
}
