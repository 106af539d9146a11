#pragma once

#include "tables/BaseTable.h"
#include "tables/TableReadReport.h"
#include "tables/TableValue.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

// One table of the game as the manager and the validator see it: its names, its container and
// row classes, how to read its file and how to read its cells. Made once per container class
// (see GAME_TABLE_DEFINE) and listed in TableRegistry.
class TableType
{
public:
    using ReadFunction = std::unique_ptr<BaseTable> (*)(const nlohmann::json& root, TableReadReport& report);
    using CellFunction = TableValue (*)(const BaseTable& row, std::size_t column);

    struct Column
    {
        std::string name;
        ColumnKind kind;
    };

    TableType(std::string tableName, std::string containerName, std::string arrayName,
              std::type_index rowType, std::type_index containerType, std::vector<Column> columns,
              ReadFunction read, CellFunction cell);

    // "HeroTable": the row class, the table's name in the table list and its file name.
    const std::string& TableName() const { return m_TableName; }
    // "HeroTables".
    const std::string& ContainerName() const { return m_ContainerName; }
    // "HeroArray": the one member of the file.
    const std::string& ArrayName() const { return m_ArrayName; }
    // "Jsons/HeroTable.json".
    std::string Address() const;
    std::type_index RowType() const { return m_RowType; }
    std::type_index ContainerType() const { return m_ContainerType; }
    // Id first, then the columns in declared order.
    const std::vector<Column>& Columns() const { return m_Columns; }
    // Index into Columns, or -1.
    int ColumnIndex(std::string_view name) const;

    // A new container read from the file's JSON, not yet Init-ed; nullptr for `null`. Throws
    // TableFormatError when the file is not shaped like a table.
    std::unique_ptr<BaseTable> Read(const nlohmann::json& root, TableReadReport& report) const;
    // The cell of a row of this table (a row of the container's class, as DataArray holds).
    TableValue Cell(const BaseTable& row, std::size_t column) const;

private:
    std::string m_TableName;
    std::string m_ContainerName;
    std::string m_ArrayName;
    std::type_index m_RowType;
    std::type_index m_ContainerType;
    std::vector<Column> m_Columns;
    ReadFunction m_Read;
    CellFunction m_Cell;
};
