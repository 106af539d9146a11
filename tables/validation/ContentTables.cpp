/*
 * Stores the tables by name and answers questions about their rows and cells. Row and HasValue
 * scan what Rows returns, while Ints, Text and Length fetch a cell through CellOf and pick out the
 * kind of value they deal in. Unknown tables and columns give empty answers, not errors. HasValue
 * remembers the values of each column it is asked about, so tables have to be added before the
 * queries begin.
 */
#include "tables/validation/ContentTables.h"

#include "tables/TableType.h"

#include <variant>

// The container becomes owned here, but type is kept as a pointer and must outlive this object.
// Adding a second table of the same name replaces the first and destroys its container.
void ContentTables::Add(const TableType& type, std::unique_ptr<BaseTable> container, std::string file)
{
    m_Tables[type.TableName()] = Entry{&type, std::move(container), std::move(file)};
}

const TableType* ContentTables::Type(std::string_view tableName) const
{
    const auto found = m_Tables.find(tableName);
    return found == m_Tables.end() ? nullptr : found->second.type;
}

const std::vector<const BaseTable*>& ContentTables::Rows(std::string_view tableName) const
{
    // Gives the returned reference something lasting to refer to when the table is unknown.
    static const std::vector<const BaseTable*> none;
    const auto found = m_Tables.find(tableName);
    return found == m_Tables.end() ? none : found->second.container->DataArray;
}

std::string ContentTables::File(std::string_view tableName) const
{
    const auto found = m_Tables.find(tableName);
    return found == m_Tables.end() ? "Jsons/" + std::string(tableName) + ".json" : found->second.file;
}

const BaseTable* ContentTables::Row(std::string_view tableName, std::int32_t id) const
{
    // With duplicate ids the earliest row wins.
    for (const BaseTable* row : Rows(tableName))
        if (row->Id == id) return row;
    return nullptr;
}

bool ContentTables::HasValue(std::string_view tableName, std::string_view column, std::int32_t value) const
{
    const auto key = std::make_pair(std::string(tableName), std::string(column));
    auto known = m_Values.find(key);
    if (known == m_Values.end())
    {
        // Gathers the column once, with arrays flattened: cells {1, 2} and {2, 5} give {1, 2, 5}.
        // An unknown column is remembered as an empty set.
        std::set<std::int32_t> values;
        for (const BaseTable* row : Rows(tableName))
            if (const auto ints = Ints(tableName, *row, column)) values.insert(ints->begin(), ints->end());
        known = m_Values.emplace(key, std::move(values)).first;
    }
    return known->second.count(value) != 0;
}

std::optional<TableValue> ContentTables::CellOf(std::string_view tableName, const BaseTable& row,
                                                std::string_view column) const
{
    const TableType* type = Type(tableName);
    if (type == nullptr) return std::nullopt;
    const int index = type->ColumnIndex(column);
    // Tested before the cast, which would turn a negative index into a huge one.
    if (index < 0) return std::nullopt;
    return type->Cell(row, static_cast<std::size_t>(index));
}

std::optional<std::vector<std::int32_t>> ContentTables::Ints(std::string_view tableName, const BaseTable& row,
                                                             std::string_view column) const
{
    const std::optional<TableValue> found = CellOf(tableName, row, column);
    if (!found) return std::nullopt;
    const TableValue& cell = *found;
    // A single value is wrapped so that callers can loop over either kind: 7 becomes {7}. An empty
    // array stays an empty vector, distinct from nullopt.
    if (const auto* one = std::get_if<std::int32_t>(&cell)) return std::vector<std::int32_t>{*one};
    if (const auto* many = std::get_if<std::vector<std::int32_t>>(&cell)) return *many;
    return std::nullopt;
}

std::optional<std::string> ContentTables::Text(std::string_view tableName, const BaseTable& row,
                                               std::string_view column) const
{
    const std::optional<TableValue> found = CellOf(tableName, row, column);
    if (!found) return std::nullopt;
    const TableValue& cell = *found;
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    return std::nullopt;
}

std::optional<std::size_t> ContentTables::Length(std::string_view tableName, const BaseTable& row,
                                                 std::string_view column) const
{
    const std::optional<TableValue> found = CellOf(tableName, row, column);
    if (!found) return std::nullopt;
    const TableValue& cell = *found;
    // Only integer and float arrays have a length here; text gives nullopt.
    if (const auto* ints = std::get_if<std::vector<std::int32_t>>(&cell)) return ints->size();
    if (const auto* floats = std::get_if<std::vector<float>>(&cell)) return floats->size();
    return std::nullopt;
}
