#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One link between tables, as data: the values of `table.column` must be found in a column
// (the Id by default) of one of the target tables, or be the sound id of a clip in the catalog.
// Written with the builder methods:
//   TableReference("HeroTable", "Grade").To("TraitsGradeTable")
//   TableReference("RewardTable", "ItemId").To("HeroTable").When("Type", {15})
class TableReference
{
public:
    enum class Kind
    {
        Row,   // a value of targetColumn in one of the targets
        Sound, // the decimal text of the value is an AudioClip address
        Group  // a row of the target whose `sameColumn` equals this row's (guide steps of one group)
    };

    TableReference(std::string table, std::string column) : table(std::move(table)), column(std::move(column))
    {
    }

    TableReference To(std::string target) &&;
    // Any one of the targets will do (attribute ids: strengthened or factor attributes).
    TableReference ToAny(std::vector<std::string> anyOf) &&;
    TableReference InColumn(std::string targetColumn) &&;
    TableReference Sound() &&;
    // The target row must share this column's value with the referring row.
    TableReference SameAs(std::string sameColumn) &&;
    // Values that mean "none" and are not looked up.
    TableReference NoneIs(std::vector<std::int32_t> values) &&;
    // Only this element of an array column (when the array has it).
    TableReference Element(int index) &&;
    // A negative value names the row of its absolute value (a reward box).
    TableReference NegativeNamesAbs() &&;
    // Checked only on rows whose `whenColumn` holds one of the values.
    TableReference When(std::string whenColumn, std::vector<std::int32_t> values) &&;

    std::string table;
    std::string column;
    Kind kind = Kind::Row;
    std::vector<std::string> targets;
    std::string targetColumn = "Id";
    std::string sameColumn;
    std::vector<std::int32_t> none;
    int element = -1;
    bool negativeNamesAbs = false;
    std::string whenColumn;
    std::vector<std::int32_t> whenValues;
};
