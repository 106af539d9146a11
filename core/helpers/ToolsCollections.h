#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// List operations. A missing list is passed as nullptr.
namespace Tools
{

// Same count, and every element of each list is contained in the other (order and the number
// of repeats beyond the count are not compared).
template <class T> bool EqualList(const std::vector<T>* a, const std::vector<T>* b)
{
    if (a == nullptr || b == nullptr) return a == b;
    if (a->size() != b->size()) return false;
    const auto contains = [](const std::vector<T>& list, const T& value)
    { return std::find(list.begin(), list.end(), value) != list.end(); };
    for (const T& value : *a)
        if (!contains(*b, value)) return false;
    for (const T& value : *b)
        if (!contains(*a, value)) return false;
    return true;
}

template <class T> bool EqualList(const std::vector<T>& a, const std::vector<T>& b)
{
    return EqualList(&a, &b);
}

template <class T> bool ListIsNullOrEmpty(const std::vector<T>* list)
{
    return list == nullptr || list->empty();
}

// The last element; the empty value for a missing or empty list.
template <class T> T GetListEnd(const std::vector<T>* list)
{
    return ListIsNullOrEmpty(list) ? T{} : list->back();
}

template <class T> T GetListEnd(const std::vector<T>& list)
{
    return GetListEnd(&list);
}

inline bool IsContains(const std::vector<std::int32_t>& array, std::int32_t key)
{
    return std::find(array.begin(), array.end(), key) != array.end();
}

} // namespace Tools
