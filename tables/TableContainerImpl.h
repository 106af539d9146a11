/*
 * Gives every table container the same outside form. GAME_TABLE_DEFINE(Hero) defines an Init for
 * HeroTables that lists its rows as BaseTable pointers, and a Type() that builds one TableType on
 * the first call. That TableType carries the names HeroTable, HeroTables and HeroArray, the
 * columns, and pointers to Read and Cell, so callers can read files and fetch cells without
 * knowing the row class.
 */
#pragma once

#include "tables/TableReader.h"
#include "tables/TableType.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

// The definitions behind GAME_TABLE_CONTAINER, written once per table in its source file:
//   GAME_TABLE_DEFINE(Hero)
#define GAME_TABLE_DEFINE(Base)                                                                              \
    void Base##Tables::Init()                                                                                \
    {                                                                                                        \
        TableContainerImpl::ListRows(*this, Base##Array);                                                    \
    }                                                                                                        \
    const TableType& Base##Tables::Type()                                                                    \
    {                                                                                                        \
        static const TableType type =                                                                        \
            TableContainerImpl::MakeType<Base##Tables>(#Base "Table", #Base "Tables", #Base "Array");        \
        return type;                                                                                         \
    }

// How every container reads, lists and exposes its rows.
class TableContainerImpl
{
public:
    template <class Row> static void ListRows(BaseTable& container, const std::vector<Row>& rows)
    {
        // The qualified name runs the base version itself; a virtual call would land in the
        // container's own Init, which calls this method again.
        container.BaseTable::Init();
        container.DataArray.reserve(rows.size());
        // DataArray points into rows, so that vector must not grow or be replaced while the list
        // is in use.
        for (const Row& row : rows)
            container.DataArray.push_back(&row);
    }

    template <class Container>
    static TableType MakeType(const char* tableName, const char* containerName, const char* arrayName)
    {
        using Row = typename Container::Row;
        // Id is added by hand as column 0; the visited members follow from 1 on, and Cell counts
        // the same way.
        std::vector<TableType::Column> columns{{"Id", ColumnKind::Int32}};
        Row::VisitColumns(
            [&columns](std::string_view name, auto member)
            {
                using Value = std::remove_cvref_t<decltype(std::declval<const Row&>().*member)>;
                columns.push_back({std::string(name), ColumnKindOf<Value>()});
            });
        return TableType(tableName, containerName, arrayName, typeid(Row), typeid(Container),
                         std::move(columns), &Read<Container>, &Cell<Row>);
    }

private:
    template <class Container>
    static std::unique_ptr<BaseTable> Read(const nlohmann::json& root, TableReadReport& report)
    {
        const TableType& type = Container::Type();
        return TableReader::ReadContainer<Container>(root, type.TableName(), type.ContainerName(),
                                                     type.ArrayName(), report);
    }

    template <class Row> static TableValue Cell(const BaseTable& base, std::size_t column)
    {
        // The cast is unchecked: base must be a row of this very table.
        const Row& row = static_cast<const Row&>(base);
        if (column == 0) return row.Id;
        TableValue value;
        std::size_t index = 0;
        Row::VisitColumns(
            [&](std::string_view, auto member)
            {
                // The count goes up before the compare, so the first visited member is column 1. A
                // number past the last column leaves value as constructed.
                if (++index == column) value = row.*member;
            });
        return value;
    }
};
