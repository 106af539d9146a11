/*
 * Converts JSON values into column types and words the messages for what does not fit. The
 * ReadValue overloads return false and leave out untouched when the value has the wrong type or
 * range, so the column's default survives. For an array, WrongTypeText runs the same conversions
 * again to name the first element that failed.
 */
#include "tables/TableReader.h"

#include <cmath>
#include <limits>

namespace
{

bool ToInt32(const nlohmann::json& value, std::int32_t& out)
{
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    // Tested first because is_number_integer is also true for unsigned values, and a very large
    // one read as int64 would turn negative. 3000000000 is above 2147483647 and is refused.
    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(high)) return false;
        out = static_cast<std::int32_t>(number);
        return true;
    }
    if (value.is_number_integer())
    {
        const auto number = value.get<std::int64_t>();
        if (number < low || number > high) return false;
        out = static_cast<std::int32_t>(number);
        return true;
    }
    if (value.is_number_float())
    {
        // Spreadsheet exports write whole numbers as 3.0; a fraction is a wrong value.
        const double number = value.get<double>();
        // The range is tested before the cast, since casting a double that int32 cannot hold is
        // undefined. 3.0 gives 3; 3.5 is refused.
        if (!std::isfinite(number) || number != std::trunc(number) || number < low || number > high)
            return false;
        out = static_cast<std::int32_t>(number);
        return true;
    }
    return false;
}

bool ToFloat(const nlohmann::json& value, float& out)
{
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // A finite number too large for a float, such as 1e39, is refused. Whole numbers are accepted,
    // and extra digits are lost in the cast.
    if (std::isfinite(number) && std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(number);
    return true;
}

template <class T, class Convert>
bool ToArray(const nlohmann::json& value, std::vector<T>& out, Convert convert)
{
    if (!value.is_array()) return false;
    // Converted into a separate list first: with [1, 2, "x"] the third item fails and out keeps
    // its old contents. An empty array succeeds and empties out.
    std::vector<T> items(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        if (!convert(value[i], items[i])) return false;
    out = std::move(items);
    return true;
}

std::string_view JsonKindName(const nlohmann::json& value)
{
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "bool";
    // Must come before is_number, which is true for fractions too.
    if (value.is_number_float()) return "fractional number";
    if (value.is_number()) return "number";
    if (value.is_string()) return "text";
    if (value.is_array()) return "array";
    return "object";
}

} // namespace

bool TableReader::ReadValue(const nlohmann::json& value, std::int32_t& out)
{
    return ToInt32(value, out);
}

bool TableReader::ReadValue(const nlohmann::json& value, float& out)
{
    return ToFloat(value, out);
}

bool TableReader::ReadValue(const nlohmann::json& value, bool& out)
{
    // The numbers 0 and 1 are not taken for a bool.
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool TableReader::ReadValue(const nlohmann::json& value, std::string& out)
{
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

bool TableReader::ReadValue(const nlohmann::json& value, std::vector<std::int32_t>& out)
{
    return ToArray(value, out, ToInt32);
}

bool TableReader::ReadValue(const nlohmann::json& value, std::vector<float>& out)
{
    return ToArray(value, out, ToFloat);
}

// Gives "row 12" when the Id is known, else "row #3 (no Id)" from the index.
std::string TableReader::RowPlace(std::size_t index, bool hasId, std::int32_t id)
{
    if (hasId) return "row " + std::to_string(id);
    return "row #" + std::to_string(index) + " (no Id)";
}

std::string TableReader::WrongTypeText(std::string_view tableName, const std::string& rowPlace,
                                       std::string_view member, const nlohmann::json& value,
                                       ColumnKind expected)
{
    std::string text(tableName);
    text += " " + rowPlace + ": member " + std::string(member);
    const bool arrayColumn = expected == ColumnKind::Int32Array || expected == ColumnKind::FloatArray;
    // Used for array columns only, so Float here stands for the items of a FloatArray.
    const ColumnKind item = expected == ColumnKind::Int32Array ? ColumnKind::Int32 : ColumnKind::Float;
    const nlohmann::json* shown = &value;
    if (arrayColumn && value.is_array())
    {
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            std::int32_t whole = 0;
            float fraction = 0.0f;
            // For an Int32Array and [4, 2.5], element 0 fits and element 1 does not, so the text
            // names element 1 and goes on about 2.5 and Int32 instead of the whole array.
            const bool fits =
                item == ColumnKind::Int32 ? ToInt32(value[i], whole) : ToFloat(value[i], fraction);
            if (!fits)
            {
                text += " element " + std::to_string(i);
                shown = &value[i];
                expected = item;
                break;
            }
        }
    }
    // The number itself is printed, since its kind alone would not show why 2.5 or 3000000000
    // fails as an Int32.
    if (shown->is_number())
        text += " is " + shown->dump() + ", which is no " + std::string(ColumnKindName(expected));
    else
        text += " is " + std::string(JsonKindName(*shown)) + " where " +
                std::string(ColumnKindName(expected)) + " is expected";
    text += "; the default is kept";
    return text;
}

std::string TableReader::UnknownMemberText(std::string_view tableName, const std::string& rowPlace,
                                           std::string_view member)
{
    return std::string(tableName) + " " + rowPlace + ": member " + std::string(member) +
           " is no column of the table";
}

bool TableReader::IsListed(const std::vector<std::string>& sortedNames, std::string_view name)
{
    // The names must be sorted in plain string order, or the search can miss one. std::less<>
    // compares them with name without building a string from it.
    return std::binary_search(sortedNames.begin(), sortedNames.end(), name, std::less<>{});
}
