#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace LumoFrameWork::Utilities
{

// Operations on growable arrays held by the caller.
class ArrayUtils
{
public:
    template <class T> static void Add(std::vector<T>& array, T value) { array.push_back(std::move(value)); }

    // Grows the array by count places and writes the values from the old length on. A count
    // other than the number of values is refused (std::out_of_range) before anything changes.
    template <class T, class Sequence>
    static void AddRange(std::vector<T>& array, std::size_t count, const Sequence& values)
    {
        if (static_cast<std::size_t>(std::distance(std::begin(values), std::end(values))) != count)
            throw std::out_of_range("ArrayUtils.AddRange: count differs from the number of values");
        array.insert(array.end(), std::begin(values), std::end(values));
    }

    // Removes the first element equal to value; a value not in the array is refused
    // (std::out_of_range) and the array is left as it was.
    template <class T> static void Remove(std::vector<T>& array, const T& value)
    {
        const auto it = std::find(array.begin(), array.end(), value);
        if (it == array.end()) throw std::out_of_range("ArrayUtils.Remove: value is not in the array");
        RemoveAt(array, static_cast<std::size_t>(it - array.begin()));
    }

    // Keeps the order of the others; an index outside the array is refused (std::out_of_range).
    template <class T> static void RemoveAt(std::vector<T>& array, std::size_t index)
    {
        if (index >= array.size()) throw std::out_of_range("ArrayUtils.RemoveAt: index outside the array");
        array.erase(array.begin() + static_cast<std::ptrdiff_t>(index));
    }
};

} // namespace LumoFrameWork::Utilities
