#pragma once

#include <string_view>
#include <typeindex>
#include <vector>

class TableType;

// The fixed set of the game's 84 tables. Container classes are found only here, by name or by
// class; a name outside the set has no container class.
class TableRegistry
{
public:
    // By container class name, such as "HeroTables"; nullptr when none.
    static const TableType* FindContainer(std::string_view containerName);
    // By table name, such as "HeroTable"; nullptr when none.
    static const TableType* FindTable(std::string_view tableName);
    // By row class; nullptr for a class that is no table's row class.
    static const TableType* FindRow(std::type_index rowType);
    // Every table, in the order of TableList.h.
    static const std::vector<const TableType*>& All();
};
