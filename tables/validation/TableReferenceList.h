#pragma once

#include "tables/validation/TableReference.h"

#include <cstdint>
#include <string>
#include <vector>

// Arrays of one row that run in step (a weight per reward id): they must be equally long.
struct ParallelColumns
{
    std::string table;
    std::vector<std::string> columns;
};

// An array column whose elements are read by fixed index: it must hold at least `length`.
struct MinimumLength
{
    std::string table;
    std::string column;
    std::size_t length;
};

// A column naming another row of its own table that must not lead round in a circle
// (unlock prerequisites, guide steps).
struct ChainColumn
{
    std::string table;
    std::string column;
    std::vector<std::int32_t> none;
};

// An int32 or int32-array column whose every value must lie in [min, max] (colour channels).
struct ValueRange
{
    std::string table;
    std::string column;
    std::int32_t min;
    std::int32_t max;
};

// Every link between the tables, written as data: what each column names, as the tables'
// columns are described.
class TableReferenceList
{
public:
    static const std::vector<TableReference>& References();
    static const std::vector<ParallelColumns>& Parallel();
    static const std::vector<MinimumLength>& Lengths();
    static const std::vector<ChainColumn>& Chains();
    static const std::vector<ValueRange>& Ranges();
};
