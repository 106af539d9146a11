/*
 * Guards the registry that ties each table's row class, container class, names and columns
 * together. Lookups by container name, table name and row type must all lead back to the same
 * TableType object. The tests also fix column order and kinds, since Cell and ColumnIndex address
 * columns by position.
 */
#include "tables/TableRegistry.h"
#include "tables/TableType.h"
#include "tables/rows/HeroDiaryTable.h"
#include "tables/rows/HeroTable.h"
#include "tables/rows/RandomRewardTable.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

TEST(TableRegistry, HoldsTheEightyFourTablesUnderConsistentNames)
{
    const auto& all = TableRegistry::All();
    // Adding or removing a table means changing this number as well.
    ASSERT_EQ(all.size(), 84u);
    std::set<std::string> names;
    for (const TableType* type : all)
    {
        const std::string& table = type->TableName();
        // Protects the substr calls: with fewer than five characters, size minus 5 would wrap
        // around. It also means something is left before the suffix.
        ASSERT_GT(table.size(), 5u);
        EXPECT_EQ(table.substr(table.size() - 5), "Table");
        const std::string base = table.substr(0, table.size() - 5);
        // For HeroTable the base is Hero, which gives HeroTables, HeroArray and
        // Jsons/HeroTable.json.
        EXPECT_EQ(type->ContainerName(), table + "s");
        EXPECT_EQ(type->ArrayName(), base + "Array");
        EXPECT_EQ(type->Address(), "Jsons/" + table + ".json");
        EXPECT_EQ(TableRegistry::FindContainer(type->ContainerName()), type);
        EXPECT_EQ(TableRegistry::FindTable(table), type);
        EXPECT_EQ(TableRegistry::FindRow(type->RowType()), type);
        ASSERT_FALSE(type->Columns().empty());
        EXPECT_EQ(type->Columns()[0].name, "Id");
        // insert reports false for a name already in the set, so two entries with the same table
        // name fail here.
        EXPECT_TRUE(names.insert(table).second) << table;
    }
}

TEST(TableRegistry, NamesOutsideTheSetHaveNoContainer)
{
    // HeroTable is a table name, not a container name, so it is missing from this lookup, just as
    // HeroTables is missing from FindTable below. Matching is exact, including case.
    for (const char* name :
         {"", "HeroTable", "heroTables", "HeroTabless", "TableConfigs", "FooTables", "BaseTables"})
        EXPECT_EQ(TableRegistry::FindContainer(name), nullptr) << name;
    EXPECT_EQ(TableRegistry::FindTable("HeroTables"), nullptr);
    EXPECT_EQ(TableRegistry::FindRow(typeid(int)), nullptr);
}

TEST(TableRegistry, ColumnsFollowTheDeclaredOrderAndKinds)
{
    const TableType& heroes = HeroTables::Type();
    std::vector<std::string> names;
    for (const auto& column : heroes.Columns())
        names.push_back(column.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Id", "Name", "HFName", "IsShow", "ExclusiveSkillId", "NormalAudioId",
                         "NormalHitAudioId", "Grade", "SkillUnlockCondition", "OwnEffectType",
                         "EffectValuePercent", "UnlockLv", "HeroInitialLv", "ClickCostNum", "LvUpCostId",
                         "LvUpCostExp", "HeroMaxLv", "HeroResId", "NormalAttackResID"}));
    // Positions count from zero in the list above: 2 is HFName, 9 is OwnEffectType. Inserting a
    // column shifts these numbers and the 16 below.
    EXPECT_EQ(heroes.Columns()[2].kind, ColumnKind::Text);
    EXPECT_EQ(heroes.Columns()[3].kind, ColumnKind::Bool);
    EXPECT_EQ(heroes.Columns()[9].kind, ColumnKind::Int32Array);
    EXPECT_EQ(heroes.Columns()[10].kind, ColumnKind::FloatArray);
    EXPECT_EQ(heroes.ColumnIndex("HeroMaxLv"), 16);
    EXPECT_EQ(heroes.ColumnIndex("heroMaxLv"), -1);

    EXPECT_EQ(HeroDiaryTables::Type().Columns().size(), 1u);
    EXPECT_EQ(TableRegistry::FindTable("SkillTable")->Columns().size(), 28u);
    EXPECT_EQ(TableRegistry::FindTable("BodyPartTable")->Columns().size(), 27u);
}

TEST(TableRegistry, CellsAreReadByColumn)
{
    RandomRewardTable row;
    row.Id = 101;
    row.RewardType = 22;
    row.RewardId = {1198};
    row.RewardProbabilityPercent = {0.5f};
    const TableType& type = RandomRewardTables::Type();
    // std::get throws if the variant holds another type, so each line checks the kind of the
    // column along with its value.
    EXPECT_EQ(std::get<std::int32_t>(type.Cell(row, 0)), 101);
    EXPECT_EQ(std::get<std::int32_t>(type.Cell(row, 1)), 22);
    EXPECT_EQ(std::get<std::vector<std::int32_t>>(type.Cell(row, 2)), (std::vector<std::int32_t>{1198}));
    EXPECT_EQ(std::get<std::vector<float>>(type.Cell(row, 3)), (std::vector<float>{0.5f}));
    // This column was not set on the row, so its cell is an empty array rather than a missing one.
    EXPECT_TRUE(std::get<std::vector<std::int32_t>>(type.Cell(row, 4)).empty());
}

} // namespace
