/*
 * Checks the validation rules themselves against the table definitions, without loading any rows.
 * Each list of rules is walked in turn, and the tables and columns it names are looked up through
 * KindOf, or straight in TableRegistry where only the table matters. IsIntColumn and IsArrayColumn
 * build on KindOf and turn a missing table or column into false, so a misspelt name fails like a
 * wrong kind.
 */
#include "tables/FixedRows.h"
#include "tables/TableRegistry.h"
#include "tables/TableType.h"
#include "tables/validation/ArtUse.h"
#include "tables/validation/TableReferenceList.h"

#include <string>

#include <gtest/gtest.h>

namespace
{

// The kind of a column, or nothing when the table or the column does not exist.
std::optional<ColumnKind> KindOf(const std::string& table, const std::string& column)
{
    const TableType* type = TableRegistry::FindTable(table);
    if (type == nullptr) return std::nullopt;
    const int index = type->ColumnIndex(column);
    // A negative index means no such column, and has to be caught before the cast turns it into a
    // huge unsigned one.
    if (index < 0) return std::nullopt;
    return type->Columns()[static_cast<std::size_t>(index)].kind;
}

// Arrays of integers count as well, so a rule may read a single id or a list of them.
bool IsIntColumn(const std::string& table, const std::string& column)
{
    const auto kind = KindOf(table, column);
    return kind && (*kind == ColumnKind::Int32 || *kind == ColumnKind::Int32Array);
}

bool IsArrayColumn(const std::string& table, const std::string& column)
{
    const auto kind = KindOf(table, column);
    return kind && (*kind == ColumnKind::Int32Array || *kind == ColumnKind::FloatArray);
}

// A rule that names a column no table has would check nothing and pass in silence.
TEST(ValidationRules, NameColumnsThatExistWithTheKindTheyRead)
{
    for (const TableReference& ref : TableReferenceList::References())
    {
        const std::string where = ref.table + "." + ref.column;
        EXPECT_TRUE(IsIntColumn(ref.table, ref.column)) << where;
        // The condition column is optional; an empty name means the rule has none.
        EXPECT_TRUE(ref.whenColumn.empty() || IsIntColumn(ref.table, ref.whenColumn)) << where;
        // Sound references are not checked for target tables, so the rest of the loop doesn't
        // apply to them.
        if (ref.kind == TableReference::Kind::Sound) continue;
        // Without targets the loop below would pass without checking anything. The assertion is
        // fatal and ends the whole test, including the lists that follow.
        ASSERT_FALSE(ref.targets.empty()) << where;
        for (const std::string& target : ref.targets)
        {
            EXPECT_TRUE(IsIntColumn(target, ref.targetColumn)) << where << " -> " << target;
            if (ref.kind == TableReference::Kind::Group)
            {
                // A group reference needs `sameColumn` on both sides, in the target and in the
                // referring table.
                EXPECT_TRUE(IsIntColumn(target, ref.sameColumn)) << where;
                EXPECT_TRUE(IsIntColumn(ref.table, ref.sameColumn)) << where;
            }
        }
    }
    for (const ParallelColumns& parallel : TableReferenceList::Parallel())
        for (const std::string& column : parallel.columns)
            EXPECT_TRUE(IsArrayColumn(parallel.table, column)) << parallel.table << "." << column;
    for (const MinimumLength& rule : TableReferenceList::Lengths())
        EXPECT_TRUE(IsArrayColumn(rule.table, rule.column)) << rule.table << "." << rule.column;
    // Stricter than IsIntColumn: a chain column must hold a single integer, and an array fails. A
    // missing column gives an empty optional, which is unequal to any kind.
    for (const ChainColumn& chain : TableReferenceList::Chains())
        EXPECT_EQ(KindOf(chain.table, chain.column), ColumnKind::Int32) << chain.table << "." << chain.column;
    for (const ValueRange& range : TableReferenceList::Ranges())
        EXPECT_TRUE(IsIntColumn(range.table, range.column)) << range.table << "." << range.column;
    for (const FixedRows::Row& fixed : FixedRows::All())
        EXPECT_NE(TableRegistry::FindTable(fixed.table), nullptr) << fixed.table;
    for (const ArtUse& use : ArtUseList::All())
    {
        EXPECT_TRUE(IsIntColumn(use.table, use.column)) << use.table << "." << use.column;
        // Reads as "a sprite use must name its atlas"; the other kinds may leave it empty.
        EXPECT_TRUE(use.kind != ArtUse::Kind::Sprite || !use.atlas.empty()) << use.table << "." << use.column;
    }
}

} // namespace
