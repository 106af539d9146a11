#pragma once

#include "ui/redpoint/RedPointConst.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Red-point keys with their node kinds, iterated in insertion order (the order decides which
// key creates a shared inner node, and so its kind).
class RedPointKeyMap
{
public:
    using Entry = std::pair<std::string, RedPointConst::RedPointType>;

    RedPointKeyMap() = default;
    explicit RedPointKeyMap(std::size_t capacity);

    // Adds the key at the end; false, and the kind already there kept, when it is present.
    bool TryAdd(std::string key, RedPointConst::RedPointType type);
    bool ContainsKey(std::string_view key) const;
    // The kind of a key, or None when it is absent.
    RedPointConst::RedPointType KindOf(std::string_view key) const;
    std::size_t Count() const { return m_Entries.size(); }

    std::vector<Entry>::const_iterator begin() const { return m_Entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_Entries.end(); }

private:
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::vector<Entry> m_Entries;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> m_Index;
};
