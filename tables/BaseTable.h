#pragma once

#include <cstdint>
#include <vector>

// The base of every row class, every container class and the table list.
class BaseTable
{
public:
    BaseTable() = default;
    BaseTable(const BaseTable&) = default;
    BaseTable(BaseTable&&) = default;
    BaseTable& operator=(const BaseTable&) = default;
    BaseTable& operator=(BaseTable&&) = default;
    virtual ~BaseTable() = default;

    // The row key, read from the file.
    std::int32_t Id = 0;
    // In a container: every row in file order, filled by Init; never read from a file. The
    // rows belong to the container.
    std::vector<const BaseTable*> DataArray;

    // Starts DataArray over as an empty list; a container then lists its rows.
    virtual void Init();
};
