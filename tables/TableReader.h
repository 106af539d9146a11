#pragma once

#include "tables/BaseTable.h"
#include "tables/TableReadReport.h"
#include "tables/TableValue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Raised for a table file whose shape is wrong (not an object, no row array, a row that is not
// an object); the table manager logs it as the table's failure.
class TableFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads table files into row classes by member name. A member that is absent keeps the
// column's default; one of the wrong type is noted in the report and keeps the default; one no
// column has is noted and ignored.
class TableReader
{
public:
    // Each gives false, and leaves out unchanged, when the value is not of the column's kind.
    // An int32 takes a whole number in range (written 3 or 3.0); a float any number.
    static bool ReadValue(const nlohmann::json& value, std::int32_t& out);
    static bool ReadValue(const nlohmann::json& value, float& out);
    static bool ReadValue(const nlohmann::json& value, bool& out);
    static bool ReadValue(const nlohmann::json& value, std::string& out);
    static bool ReadValue(const nlohmann::json& value, std::vector<std::int32_t>& out);
    static bool ReadValue(const nlohmann::json& value, std::vector<float>& out);

    // Fills one row from its object. `index` is the row's place in the file, for messages about
    // a row whose Id can't be read.
    template <class Row>
    static void ReadRow(const nlohmann::json& object, Row& row, std::string_view tableName, std::size_t index,
                        TableReadReport& report);

    // The whole file of a container: {"<X>Array": [rows...]}. nullptr for a file holding `null`;
    // TableFormatError for any other shape that is not a table. Init is left to the caller.
    template <class Container>
    static std::unique_ptr<BaseTable> ReadContainer(const nlohmann::json& root, std::string_view tableName,
                                                    std::string_view containerName,
                                                    std::string_view arrayName, TableReadReport& report);

    // Column names of a row class, Id first, in declared order.
    template <class Row> static const std::vector<std::string>& ColumnNames();

private:
    static std::string WrongTypeText(std::string_view tableName, const std::string& rowPlace,
                                     std::string_view member, const nlohmann::json& value,
                                     ColumnKind expected);
    static std::string UnknownMemberText(std::string_view tableName, const std::string& rowPlace,
                                         std::string_view member);
    static std::string RowPlace(std::size_t index, bool hasId, std::int32_t id);
    static bool IsListed(const std::vector<std::string>& sortedNames, std::string_view name);
};

template <class Row> const std::vector<std::string>& TableReader::ColumnNames()
{
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> list{"Id"};
        Row::VisitColumns([&list](std::string_view name, auto) { list.emplace_back(name); });
        return list;
    }();
    return names;
}

template <class Row>
void TableReader::ReadRow(const nlohmann::json& object, Row& row, std::string_view tableName,
                          std::size_t index, TableReadReport& report)
{
    static const std::vector<std::string> sortedNames = []
    {
        std::vector<std::string> names = ColumnNames<Row>();
        std::sort(names.begin(), names.end());
        return names;
    }();

    bool hasId = false;
    if (const auto id = object.find("Id"); id != object.end())
    {
        hasId = ReadValue(*id, row.Id);
        if (!hasId)
            report.AddWrongType(
                WrongTypeText(tableName, RowPlace(index, false, 0), "Id", *id, ColumnKind::Int32));
    }
    Row::VisitColumns(
        [&](std::string_view name, auto member)
        {
            const auto found = object.find(name);
            if (found == object.end()) return;
            using Value = std::remove_cvref_t<decltype(row.*member)>;
            if (!ReadValue(*found, row.*member))
                report.AddWrongType(WrongTypeText(tableName, RowPlace(index, hasId, row.Id), name, *found,
                                                  ColumnKindOf<Value>()));
        });
    for (auto member = object.begin(); member != object.end(); ++member)
    {
        if (!IsListed(sortedNames, member.key()) && !report.HasUnknownMember(member.key()))
            report.AddUnknownMember(
                member.key(), UnknownMemberText(tableName, RowPlace(index, hasId, row.Id), member.key()));
    }
}

template <class Container>
std::unique_ptr<BaseTable> TableReader::ReadContainer(const nlohmann::json& root, std::string_view tableName,
                                                      std::string_view containerName,
                                                      std::string_view arrayName, TableReadReport& report)
{
    if (root.is_null()) return nullptr;
    if (!root.is_object())
        throw TableFormatError(std::string(containerName) + ": the file holds no JSON object");
    const auto array = root.find(arrayName);
    if (array == root.end())
        throw TableFormatError(std::string(containerName) + ": the file has no member " +
                               std::string(arrayName));
    if (!array->is_array())
        throw TableFormatError(std::string(containerName) + ": " + std::string(arrayName) +
                               " is not an array");

    auto container = std::make_unique<Container>();
    auto& rows = (*container).*Container::ArrayMember();
    rows.reserve(array->size());
    for (std::size_t i = 0; i < array->size(); ++i)
    {
        const nlohmann::json& element = (*array)[i];
        if (!element.is_object())
            throw TableFormatError(std::string(containerName) + ": " + std::string(arrayName) + " element " +
                                   std::to_string(i) + " is not an object");
        ReadRow(element, rows.emplace_back(), tableName, i, report);
    }
    return container;
}
