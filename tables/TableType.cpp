/*
 * Describes one table and forwards reading to the two plain function pointers given at
 * construction, which are called without a null check and so must both be set.
 */
#include "tables/TableType.h"

#include <utility>

TableType::TableType(std::string tableName, std::string containerName, std::string arrayName,
                     std::type_index rowType, std::type_index containerType, std::vector<Column> columns,
                     ReadFunction read, CellFunction cell)
    : m_TableName(std::move(tableName)), m_ContainerName(std::move(containerName)),
      m_ArrayName(std::move(arrayName)), m_RowType(rowType), m_ContainerType(containerType),
      m_Columns(std::move(columns)), m_Read(read), m_Cell(cell)
{
}

std::string TableType::Address() const
{
    return "Jsons/" + m_TableName + ".json";
}

int TableType::ColumnIndex(std::string_view name) const
{
    // Exact, case-sensitive match in column order, so "Id" gives 0. Test for -1 before passing the
    // result to Cell, whose size_t parameter would turn it into a huge index.
    for (std::size_t i = 0; i < m_Columns.size(); ++i)
        if (m_Columns[i].name == name) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<BaseTable> TableType::Read(const nlohmann::json& root, TableReadReport& report) const
{
    return m_Read(root, report);
}

TableValue TableType::Cell(const BaseTable& row, std::size_t column) const
{
    return m_Cell(row, column);
}
