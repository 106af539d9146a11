#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

// A read-only view of a map it does not own: changes to the map show through it, and every
// writing operation is refused with a logged "This dictionary is read-only".
template <class TKey, class TValue, class Map = std::unordered_map<TKey, TValue>> class ReadOnlyDictionary
{
public:
    using Pair = std::pair<const TKey, TValue>;

    explicit ReadOnlyDictionary(const Map& dictionary) : _dictionary(dictionary) {}

    bool ContainsKey(const TKey& key) const { return _dictionary.find(key) != _dictionary.end(); }

    bool TryGetValue(const TKey& key, TValue& value) const
    {
        const auto it = _dictionary.find(key);
        if (it == _dictionary.end()) return false;
        value = it->second;
        return true;
    }

    // The value of key, or nullptr.
    const TValue* Find(const TKey& key) const
    {
        const auto it = _dictionary.find(key);
        return it == _dictionary.end() ? nullptr : &it->second;
    }

    std::vector<TKey> Keys() const
    {
        std::vector<TKey> keys;
        keys.reserve(_dictionary.size());
        for (const auto& entry : _dictionary)
            keys.push_back(entry.first);
        return keys;
    }

    std::vector<TValue> Values() const
    {
        std::vector<TValue> values;
        values.reserve(_dictionary.size());
        for (const auto& entry : _dictionary)
            values.push_back(entry.second);
        return values;
    }

    std::size_t Count() const { return _dictionary.size(); }

    // Whether the map holds this key with this value.
    bool Contains(const std::pair<TKey, TValue>& item) const
    {
        const auto it = _dictionary.find(item.first);
        return it != _dictionary.end() && it->second == item.second;
    }

    // Copies the entries into array from arrayIndex on; false (logged) when they do not fit.
    bool CopyTo(std::span<std::pair<TKey, TValue>> array, std::size_t arrayIndex) const
    {
        if (arrayIndex > array.size() || array.size() - arrayIndex < _dictionary.size())
        {
            engine::Log::Error("ReadOnlyDictionary.CopyTo: the array is too small");
            return false;
        }
        for (const auto& entry : _dictionary)
            array[arrayIndex++] = {entry.first, entry.second};
        return true;
    }

    auto begin() const { return _dictionary.begin(); }
    auto end() const { return _dictionary.end(); }

    bool IsReadOnly() const { return true; }

    // Writing operations: refused, the map stays as it is.
    bool Add(const TKey&, const TValue&) const { return Refuse(); }
    bool Add(const std::pair<TKey, TValue>&) const { return Refuse(); }
    bool Set(const TKey&, const TValue&) const { return Refuse(); }
    bool Remove(const TKey&) const { return Refuse(); }
    bool Remove(const std::pair<TKey, TValue>&) const { return Refuse(); }
    bool Clear() const { return Refuse(); }

private:
    static bool Refuse()
    {
        engine::Log::Error("ReadOnlyDictionary: This dictionary is read-only");
        return false;
    }

    const Map& _dictionary;
};
