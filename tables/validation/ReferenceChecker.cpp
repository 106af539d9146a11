/*
 * Applies the rules of TableReferenceList to the rows that were read, then checks the rows the
 * code needs by id and the level tables. Each kind of rule has its own function, which asks
 * ContentTables for a column by name and gets an empty optional when there is no such value to
 * check. The functions share no state and only add to the report, so one rule's result does not
 * affect another's. Place and Missing build the wording.
 */
#include "tables/validation/ReferenceChecker.h"

#include "engine/content/Catalog.h"
#include "engine/content/ContentSystem.h"
#include "tables/FixedRows.h"
#include "tables/TableRegistry.h"
#include "tables/validation/ContentTables.h"
#include "tables/validation/TableReferenceList.h"
#include "tables/validation/ValidationReport.h"

#include <algorithm>
#include <map>
#include <string>

namespace
{

// Names the spot in a table: id 12, column Cost and element 2 give "row 12 Cost[2]". A negative
// element means the column is no array and leaves the brackets out.
std::string Place(const BaseTable& row, const std::string& column, int element)
{
    std::string place = "row " + std::to_string(row.Id) + " " + column;
    if (element >= 0) place += "[" + std::to_string(element) + "]";
    return place;
}

bool Contains(const std::vector<std::int32_t>& values, std::int32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// A rule without a condition column covers every row. Otherwise the column must hold exactly one
// value and that value must be among whenValues; a column that can't be read or holds several
// values leaves the row unchecked.
bool Applies(const ContentTables& tables, const TableReference& ref, const BaseTable& row)
{
    if (ref.whenColumn.empty()) return true;
    const auto values = tables.Ints(ref.table, row, ref.whenColumn);
    return values && values->size() == 1 && Contains(ref.whenValues, values->front());
}

bool Found(const ContentTables& tables, const TableReference& ref, const BaseTable& row, std::int32_t value)
{
    switch (ref.kind)
    {
    case TableReference::Kind::Sound:
    {
        // Clips are filed in the catalog under the id written in decimal, so id 205 is looked up
        // as the address "205". An entry of another type at that address does not count.
        const engine::CatalogEntry* entry = engine::ContentSystem::GetCatalog().Find(std::to_string(value));
        return entry != nullptr && entry->type == "AudioClip";
    }
    case TableReference::Kind::Group:
    {
        // A Group reference is met only by a row that holds the value and also shares the
        // sameColumn value with the referring row. If the referring row has no such value, nothing
        // can match.
        const auto own = tables.Ints(ref.table, row, ref.sameColumn);
        for (const std::string& target : ref.targets)
            for (const BaseTable* other : tables.Rows(target))
            {
                const auto key = tables.Ints(target, *other, ref.targetColumn);
                const auto group = tables.Ints(target, *other, ref.sameColumn);
                // The key column may be an array, and one matching element is enough. The
                // sameColumn values are compared as whole lists, so both length and order count.
                if (key && Contains(*key, value) && group && own && *group == *own) return true;
            }
        return false;
    }
    case TableReference::Kind::Row:
        // The targets are alternatives: a value found in any one of them is good.
        for (const std::string& target : ref.targets)
            if (tables.HasValue(target, ref.targetColumn, value)) return true;
        return false;
    }
    return false;
}

std::string Missing(const TableReference& ref, std::int32_t value)
{
    const std::string shown = std::to_string(value);
    if (ref.kind == TableReference::Kind::Sound) return shown + " names no sound clip in the catalog";
    std::string targets;
    for (const std::string& target : ref.targets)
        targets += (targets.empty() ? "" : " or ") + target;
    // The column is named only when it isn't Id. Value 7 with targets A and B gives "7 names no
    // row of A or B", and with target column Kind "7 names no row of Kind of A or B".
    std::string where = ref.targetColumn == "Id" ? targets : ref.targetColumn + " of " + targets;
    if (ref.kind == TableReference::Kind::Group) where += " in the same " + ref.sameColumn;
    return shown + " names no row of " + where;
}

void CheckReference(const ContentTables& tables, const TableReference& ref, ValidationReport& report)
{
    if (!tables.Has(ref.table)) return;
    for (const BaseTable* row : tables.Rows(ref.table))
    {
        if (!Applies(tables, ref, *row)) continue;
        const auto values = tables.Ints(ref.table, *row, ref.column);
        if (!values) continue;
        // Ints gives a list for single values too, so Length decides whether the message shows an
        // index.
        const bool array = tables.Length(ref.table, *row, ref.column).has_value();
        for (std::size_t i = 0; i < values->size(); ++i)
        {
            // A rule can be limited to one position of an array; a negative ref.element covers all
            // positions.
            if (ref.element >= 0 && static_cast<std::size_t>(ref.element) != i) continue;
            const std::int32_t value = (*values)[i];
            // Values such as a "no link" marker are let through before the sign is dropped, so
            // ref.none has to list them as they stand in the table.
            if (Contains(ref.none, value)) continue;
            // With negativeNamesAbs a value of -5 is looked up, and reported, as 5. INT32_MIN
            // stays as it is, because its positive counterpart does not fit in 32 bits and
            // negating it would overflow.
            const std::int32_t looked =
                ref.negativeNamesAbs && value < 0 && value != INT32_MIN ? -value : value;
            if (!Found(tables, ref, *row, looked))
                report.AddProblem(tables.File(ref.table),
                                  Place(*row, ref.column, array ? static_cast<int>(i) : -1),
                                  Missing(ref, looked));
        }
    }
}

void CheckParallel(const ContentTables& tables, const ParallelColumns& parallel, ValidationReport& report)
{
    for (const BaseTable* row : tables.Rows(parallel.table))
    {
        std::string lengths;
        bool differ = false;
        std::optional<std::size_t> first;
        // The first column that has a length sets the measure for the rest, and a column without
        // one takes no part. Lengths 3, 3 and 2 set differ at the third column, and the message
        // lists all three so the odd one can be seen.
        for (const std::string& column : parallel.columns)
        {
            const auto length = tables.Length(parallel.table, *row, column);
            if (!length) continue;
            if (!first) first = length;
            differ = differ || *first != *length;
            lengths += (lengths.empty() ? "" : ", ") + column + " " + std::to_string(*length);
        }
        if (differ)
            report.AddProblem(tables.File(parallel.table), "row " + std::to_string(row->Id),
                              "arrays that run in step differ in length: " + lengths);
    }
}

void CheckLength(const ContentTables& tables, const MinimumLength& rule, ValidationReport& report)
{
    for (const BaseTable* row : tables.Rows(rule.table))
    {
        const auto length = tables.Length(rule.table, *row, rule.column);
        // Only a too short array is reported, so rule.length is at least 1 here and the
        // subtraction in the message can't go below zero. A minimum of 5 is told as "read up to
        // element 4".
        if (length && *length < rule.length)
            report.AddProblem(tables.File(rule.table), Place(*row, rule.column, -1),
                              "holds " + std::to_string(*length) + " elements; it is read up to element " +
                                  std::to_string(rule.length - 1));
    }
}

// Follows the column from each row to the next and reports a circle once. With links 1 to 2, 2 to
// 3 and 3 to 2, the walk from row 1 meets row 2 again while it is still Walking and reports it.
// All three rows then become Done, so the walks starting at 2 and 3 stop at once.
void CheckChain(const ContentTables& tables, const ChainColumn& chain, ValidationReport& report)
{
    enum class Mark
    {
        Walking,
        Done
    };
    std::map<std::int32_t, Mark> marks;
    for (const BaseTable* start : tables.Rows(chain.table))
    {
        std::vector<std::int32_t> walked;
        const BaseTable* row = start;
        while (row != nullptr)
        {
            const auto mark = marks.find(row->Id);
            if (mark != marks.end())
            {
                // A Done row belongs to an earlier walk, so joining it is no circle, and what
                // follows it has been checked.
                if (mark->second == Mark::Walking)
                    report.AddProblem(tables.File(chain.table), Place(*row, chain.column, -1),
                                      "the chain of " + chain.column + " leads back to row " +
                                          std::to_string(row->Id));
                break;
            }
            marks[row->Id] = Mark::Walking;
            walked.push_back(row->Id);
            const auto next = tables.Ints(chain.table, *row, chain.column);
            // The chain ends at an unreadable column, at a column that doesn't hold exactly one
            // value, or at a value that means "none".
            if (!next || next->size() != 1 || Contains(chain.none, next->front())) break;
            // A link to a row that doesn't exist ends the walk without a report from this check.
            row = tables.Row(chain.table, next->front());
        }
        // Has to wait until the walk is over; marking rows Done on the way would hide a circle.
        for (const std::int32_t id : walked)
            marks[id] = Mark::Done;
    }
}

void CheckRange(const ContentTables& tables, const ValueRange& range, ValidationReport& report)
{
    for (const BaseTable* row : tables.Rows(range.table))
    {
        const auto values = tables.Ints(range.table, *row, range.column);
        if (!values) continue;
        const bool array = tables.Length(range.table, *row, range.column).has_value();
        for (std::size_t i = 0; i < values->size(); ++i)
        {
            const std::int32_t value = (*values)[i];
            // Both bounds are allowed values: with 1 to 5, 1 and 5 pass while 0 and 6 are
            // reported.
            if (value < range.min || value > range.max)
                report.AddProblem(tables.File(range.table),
                                  Place(*row, range.column, array ? static_cast<int>(i) : -1),
                                  std::to_string(value) + " is outside " + std::to_string(range.min) +
                                      " to " + std::to_string(range.max));
        }
    }
}

// The rows the code reads by a fixed id. A table that was not read is reported already.
void CheckFixedRows(const ContentTables& tables, ValidationReport& report)
{
    for (const FixedRows::Row& fixed : FixedRows::All())
        if (tables.Has(fixed.table) && tables.Row(fixed.table, fixed.id) == nullptr)
            report.AddProblem(tables.File(fixed.table), "row " + std::to_string(fixed.id),
                              "is missing; the code reads it by its id (" + std::string(fixed.reader) + ")");
}

// A dungeon's TableName + "Table" is the table of its levels, loaded by name.
void CheckLevelTables(const ContentTables& tables, ValidationReport& report)
{
    for (const BaseTable* row : tables.Rows("MapTable"))
    {
        const auto name = tables.Text("MapTable", *row, "TableName");
        if (!name) continue;
        const std::string table = *name + "Table";
        // Tells two failures apart: a name the game has no table for, and a known table that was
        // not read in this run. "Cave" is looked up as "CaveTable".
        if (TableRegistry::FindTable(table) == nullptr)
            report.AddProblem(tables.File("MapTable"), Place(*row, "TableName", -1),
                              "\"" + *name + "\" names no table (" + table + " is no table of the game)");
        else if (!tables.Has(table))
            report.AddProblem(tables.File("MapTable"), Place(*row, "TableName", -1),
                              table + " was not loaded");
    }
}

} // namespace

void ReferenceChecker::Check(const ContentTables& tables, ValidationReport& report)
{
    for (const TableReference& ref : TableReferenceList::References())
        CheckReference(tables, ref, report);
    for (const ParallelColumns& parallel : TableReferenceList::Parallel())
        CheckParallel(tables, parallel, report);
    for (const MinimumLength& rule : TableReferenceList::Lengths())
        CheckLength(tables, rule, report);
    for (const ChainColumn& chain : TableReferenceList::Chains())
        CheckChain(tables, chain, report);
    for (const ValueRange& range : TableReferenceList::Ranges())
        CheckRange(tables, range, report);
    CheckFixedRows(tables, report);
    CheckLevelTables(tables, report);
}
