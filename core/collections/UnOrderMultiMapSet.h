#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace LumoFrameWork
{

// A key to a set of values. A key is present only while its set is not empty.
template <class T, class K, class HashT = std::hash<T>, class HashK = std::hash<K>> class UnOrderMultiMapSet
{
public:
    using SetType = std::unordered_set<K, HashK>;
    using MapType = std::unordered_map<T, SetType, HashT>;

    // t's set, or an empty set that is not stored.
    const SetType& operator[](const T& t) const
    {
        static const SetType empty;
        const auto it = m_Map.find(t);
        return it == m_Map.end() ? empty : it->second;
    }

    MapType& GetDictionary() { return m_Map; }
    const MapType& GetDictionary() const { return m_Map; }

    void Add(const T& t, const K& k) { m_Map[t].insert(k); }

    // Removes k from t's set, and t once its set is empty.
    bool Remove(const T& t, const K& k)
    {
        const auto it = m_Map.find(t);
        if (it == m_Map.end() || it->second.erase(k) == 0) return false;
        if (it->second.empty()) m_Map.erase(it);
        return true;
    }

    bool Contains(const T& t, const K& k) const
    {
        const auto it = m_Map.find(t);
        return it != m_Map.end() && it->second.contains(k);
    }

    // The number of values over all sets.
    std::size_t Count() const
    {
        std::size_t count = 0;
        for (const auto& entry : m_Map)
            count += entry.second.size();
        return count;
    }

private:
    MapType m_Map;
};

} // namespace LumoFrameWork
