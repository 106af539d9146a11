#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

// Row searches over table lists and the merging of reward lines.
namespace GameHelper
{

// The first row with that Id, scanning from the front; nullptr when none (absent rows are
// passed over).
template <class T> const T* FindTable(const std::vector<const T*>& tables, std::int32_t id)
{
    for (const T* row : tables)
        if (row != nullptr && row->Id == id) return row;
    return nullptr;
}
template <class T> const T* FindTable(const std::vector<T>& tables, std::int32_t id)
{
    for (const T& row : tables)
        if (row.Id == id) return &row;
    return nullptr;
}

namespace detail
{
template <class T> auto& RewardLine(T& line)
{
    if constexpr (std::is_pointer_v<T> || requires { line.get(); })
        return *line;
    else
        return line;
}
template <class T> bool IsAbsent(const T& line)
{
    if constexpr (std::is_pointer_v<T> || requires { line.get(); })
        return line == nullptr;
    else
        return false;
}
} // namespace detail

// One line per RewardId, in the order each id first occurs: the group's first line, its count
// set to the number of lines in the group (callers pass lines of count 1, one per item drawn).
// Works on lists of reward lines held by value, pointer or shared pointer; a shared line is
// changed in place, as its holders expect.
template <class TLine>
std::vector<TLine> HandleRewardListNoRepeat(const std::vector<TLine>& repeatRewardInfos)
{
    std::vector<TLine> merged;
    std::vector<std::size_t> counts;
    std::unordered_map<std::int32_t, std::size_t> indexById;
    for (const TLine& line : repeatRewardInfos)
    {
        if (detail::IsAbsent(line))
        {
            engine::Log::Error("GameHelper.HandleRewardListNoRepeat: an absent reward line is skipped");
            continue;
        }
        const std::int32_t id = detail::RewardLine(line).RewardId;
        const auto [it, added] = indexById.emplace(id, merged.size());
        if (added)
        {
            merged.push_back(line);
            counts.push_back(1);
        }
        else
        {
            ++counts[it->second];
        }
    }
    for (std::size_t i = 0; i < merged.size(); ++i)
        detail::RewardLine(merged[i]).SetCount(static_cast<double>(counts[i]));
    return merged;
}

} // namespace GameHelper
