#pragma once

#include "tables/BaseTable.h"
#include "tables/TableValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TableType;

// The tables of one content folder as the validator read them: each container with its
// table type and file, and quick answers to "does this column of that table hold this value".
class ContentTables
{
public:
    ContentTables() = default;
    ContentTables(const ContentTables&) = delete;
    ContentTables& operator=(const ContentTables&) = delete;

    // Takes a read and Init-ed container.
    void Add(const TableType& type, std::unique_ptr<BaseTable> container, std::string file);

    bool Has(std::string_view tableName) const { return m_Tables.find(tableName) != m_Tables.end(); }
    const TableType* Type(std::string_view tableName) const;
    // The rows in file order; empty when the table was not read.
    const std::vector<const BaseTable*>& Rows(std::string_view tableName) const;
    // The file of the table, relative to the content root.
    std::string File(std::string_view tableName) const;
    // The first row with that Id, or nullptr.
    const BaseTable* Row(std::string_view tableName, std::int32_t id) const;
    // Whether some row holds the value in the column (an int32 or int32-array column).
    bool HasValue(std::string_view tableName, std::string_view column, std::int32_t value) const;

    // The int32 values of a cell: the one value of an int32 column, the elements of an int32
    // array; nullopt for a column of another kind or one the table does not have.
    std::optional<std::vector<std::int32_t>> Ints(std::string_view tableName, const BaseTable& row,
                                                  std::string_view column) const;
    std::optional<std::string> Text(std::string_view tableName, const BaseTable& row,
                                    std::string_view column) const;
    // The length of an array cell; nullopt for a column that is not an array.
    std::optional<std::size_t> Length(std::string_view tableName, const BaseTable& row,
                                      std::string_view column) const;

private:
    // The cell of a row's column; nullopt when the table or the column is unknown.
    std::optional<TableValue> CellOf(std::string_view tableName, const BaseTable& row,
                                     std::string_view column) const;

    struct Entry
    {
        const TableType* type = nullptr;
        std::unique_ptr<BaseTable> container;
        std::string file;
    };

    std::map<std::string, Entry, std::less<>> m_Tables;
    mutable std::map<std::pair<std::string, std::string>, std::set<std::int32_t>> m_Values;
};
