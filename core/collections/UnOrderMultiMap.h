#pragma once

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

namespace LumoFrameWork
{

// A key to a list of values. A key is present only while its list is not empty, unless the map
// itself (Map()) is written directly.
template <class T, class K, class Hash = std::hash<T>> class UnOrderMultiMap
{
public:
    using MapType = std::unordered_map<T, std::vector<K>, Hash>;

    // Appends k to t's list; a value already there is added again.
    void Add(const T& t, const K& k) { m_Map[t].push_back(k); }

    // Removes the first k of t's list, and t with its list once the list is empty.
    bool Remove(const T& t, const K& k)
    {
        const auto it = m_Map.find(t);
        if (it == m_Map.end()) return false;
        std::vector<K>& list = it->second;
        const auto found = std::find(list.begin(), list.end(), k);
        if (found == list.end()) return false;
        list.erase(found);
        if (list.empty()) m_Map.erase(it);
        return true;
    }

    // A copy of t's list; empty when t has none.
    std::vector<K> GetAll(const T& t) const
    {
        const auto it = m_Map.find(t);
        return it == m_Map.end() ? std::vector<K>() : it->second;
    }

    // t's list itself, or nullptr; nothing is created.
    const std::vector<K>* Find(const T& t) const
    {
        const auto it = m_Map.find(t);
        return it == m_Map.end() ? nullptr : &it->second;
    }

    // The first value of t's list; the value type's default (nullptr for pointers) when none.
    K GetOne(const T& t) const
    {
        const auto it = m_Map.find(t);
        return it == m_Map.end() || it->second.empty() ? K{} : it->second.front();
    }

    bool Contains(const T& t, const K& k) const
    {
        const auto it = m_Map.find(t);
        return it != m_Map.end() && std::find(it->second.begin(), it->second.end(), k) != it->second.end();
    }

    // The underlying map, with all of its own operations.
    MapType& Map() { return m_Map; }
    const MapType& Map() const { return m_Map; }

private:
    MapType m_Map;
};

} // namespace LumoFrameWork
