#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// The six kinds of column a table can have, in the order of TableValue's alternatives.
enum class ColumnKind
{
    Int32,
    Float,
    Bool,
    Text,
    Int32Array,
    FloatArray
};

// One cell of a row, for code that reads rows without knowing their class (the validator).
using TableValue =
    std::variant<std::int32_t, float, bool, std::string, std::vector<std::int32_t>, std::vector<float>>;

template <class T> constexpr ColumnKind ColumnKindOf()
{
    if constexpr (std::is_same_v<T, std::int32_t>)
        return ColumnKind::Int32;
    else if constexpr (std::is_same_v<T, float>)
        return ColumnKind::Float;
    else if constexpr (std::is_same_v<T, bool>)
        return ColumnKind::Bool;
    else if constexpr (std::is_same_v<T, std::string>)
        return ColumnKind::Text;
    else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>)
        return ColumnKind::Int32Array;
    else
    {
        static_assert(std::is_same_v<T, std::vector<float>>,
                      "a column is int32, float, bool, text or an array of int32 or float");
        return ColumnKind::FloatArray;
    }
}

// "int32", "float", "bool", "text", "int32 array", "float array".
std::string_view ColumnKindName(ColumnKind kind);
