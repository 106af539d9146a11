/*
 * Runs GameHelper's look-ups and calculations on small hand-made inputs, with no engine or content
 * loaded: quality and colour from an id, equipment and attribute formulas, key strings, row search
 * and reward merging. Ids outside the known ranges are expected to give a neutral answer such as
 * None or white. Bad data must also be logged, which a LogCapture made just before the call picks
 * up.
 */
#include "tables/rules/GameHelperFormulas.h"
#include "tables/rules/GameHelperKeys.h"
#include "tables/rules/GameHelperQuality.h"
#include "tables/rules/GameHelperTables.h"

#include "support/LogCapture.h"
#include "tables/rows/GradeTable.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The battle defines the floating-number kinds; the values are fixed.
enum class NumType : std::int32_t
{
    Whilte = 0,
    Red = 1,
    RecoverHp = 2,
    MissOrReduceHurt = 3,
};

namespace
{

using GameEnum = ::GameEnum;
using Quality = GameEnum::QualityType;

// Compares with the few-ulp tolerance of EXPECT_FLOAT_EQ, since channels such as 138/255 have no
// exact float. Alpha is expected to be 1 throughout.
void ExpectColor(const engine::Color& actual, float r, float g, float b)
{
    EXPECT_FLOAT_EQ(actual.r, r);
    EXPECT_FLOAT_EQ(actual.g, g);
    EXPECT_FLOAT_EQ(actual.b, b);
    EXPECT_FLOAT_EQ(actual.a, 1.0f);
}

TEST(GameHelperQuality, QualityComesFromTheThousandsDigitOfIdMod10000)
{
    // 14001 leaves 4001, digit 4, Purple; 10999 leaves 999, digit 0, None. Digit 8 lies past Red,
    // the last quality, and gives None too. Negative ids keep a negative remainder and must also
    // give None, down to the smallest int32.
    const struct
    {
        std::int32_t id;
        Quality quality;
        const char* icon;
    } cases[] = {
        {10999, Quality::None, "none"},     {14001, Quality::Purple, "purple"},
        {8000, Quality::None, "none"},      {1000, Quality::White, "white"},
        {999, Quality::None, "none"},       {41111, Quality::White, "white"},
        {42213, Quality::Green, "green"},   {33001, Quality::Blue, "blue"},
        {25022, Quality::Orange, "orange"}, {46211, Quality::Gold, "gold"},
        {7999, Quality::Red, "red"},        {0, Quality::None, "none"},
        {-4001, Quality::None, "none"},     {std::numeric_limits<std::int32_t>::min(), Quality::None, "none"},
    };
    for (const auto& c : cases)
    {
        // Adds the id to the message of any failure in this round.
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GameHelper::GetQuality(c.id), c.quality);
        EXPECT_EQ(GameHelper::GetQualityIconStr(c.id), c.icon);
    }
}

TEST(GameHelperQuality, QualityColoursByTheQualityOfTheId)
{
    ExpectColor(GameHelper::GetQualityColor(1001), 1, 1, 1);
    ExpectColor(GameHelper::GetQualityColor(2001), 0, 1, 0);
    ExpectColor(GameHelper::GetQualityColor(3001), 0, 0, 1);
    ExpectColor(GameHelper::GetQualityColor(4001), 138 / 255.0f, 43 / 255.0f, 226 / 255.0f);
    ExpectColor(GameHelper::GetQualityColor(5001), 1, 140 / 255.0f, 0);
    ExpectColor(GameHelper::GetQualityColor(6001), 1, 215 / 255.0f, 0);
    ExpectColor(GameHelper::GetQualityColor(7001), 1, 0, 0);
    // Digit 8 has no quality, so the colour falls back to white.
    ExpectColor(GameHelper::GetQualityColor(8001), 1, 1, 1);
}

TEST(GameHelperQuality, TraitRaceAndNumberColours)
{
    ExpectColor(GameHelper::GetTraitRaceTypeColor(101), 0, 1, 1);
    ExpectColor(GameHelper::GetTraitRaceTypeColor(102), 1, 0, 1);
    ExpectColor(GameHelper::GetTraitRaceTypeColor(103), 1, 235 / 255.0f, 4 / 255.0f);
    ExpectColor(GameHelper::GetTraitRaceTypeColor(104), 1, 0, 0);
    ExpectColor(GameHelper::GetTraitRaceTypeColor(105), 0, 1, 0);
    // 106 lies past the five types that have a colour of their own and gets white.
    ExpectColor(GameHelper::GetTraitRaceTypeColor(106), 1, 1, 1);
    ExpectColor(GameHelper::GetColor(NumType::Red), 1, 0, 0);
    ExpectColor(GameHelper::GetColor(NumType::Whilte), 1, 1, 1);
    ExpectColor(GameHelper::GetColor(NumType::RecoverHp), 1, 1, 1);
    ExpectColor(GameHelper::GetColor(NumType::MissOrReduceHurt), 1, 1, 1);
}

TEST(GameHelperQuality, GradeRowColourAndAShortRgbColumn)
{
    GradeTable grade;
    grade.Id = 3;
    // Bytes become channels by dividing by 255, so 255 is 1 and 128 is 128/255.
    grade.RGB = {255, 128, 0};
    ExpectColor(GameHelper::GetQualityTxtColor(grade), 1, 128 / 255.0f, 0);

    testing_support::LogCapture log;
    // Two values can't make a colour: the result is white, and the error names the row and how
    // many values it has.
    grade.RGB = {10, 20};
    ExpectColor(GameHelper::GetQualityTxtColor(grade), 1, 1, 1);
    EXPECT_TRUE(log.HasError("GradeTable row 3 has 2 RGB values"));
}

TEST(GameHelperFormulas, EquipmentCost)
{
    // Up to level 8 the cost is level times costNum, as in 8 x 3 = 24. The cases at 9 and 100 cost
    // 16 whatever costNum is, even when it is 0.
    const struct
    {
        std::int32_t lv, costNum, cost;
    } cases[] = {{8, 3, 24}, {9, 3, 16}, {9, 1, 16}, {1, 5, 5}, {0, 7, 0}, {100, 0, 16}, {3, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GameHelper::GetEquipmentCost(c.lv, c.costNum), c.cost) << c.lv << " x " << c.costNum;
}

TEST(GameHelperFormulas, ShowStrByType)
{
    // Type 2 is a percentage, 0.125 x 100 = 12.50%, and types 3 and 0 show two decimals. 0.125 is
    // exact in binary, so it is a true tie and must round up to 0.13; rounding half to even would
    // give 0.12. Type 1 takes the short form with a unit letter.
    const struct
    {
        std::int32_t type;
        double value;
        const char* text;
    } cases[] = {
        {2, 0.125, "12.50%"}, {3, 0.125, "0.13"}, {1, 0.125, "0"},  {0, 0.125, "0.13"},
        {2, 1.0, "100.00%"},  {2, 0.0, "0.00%"},  {3, 2.0, "2.00"}, {1, 12345.0, "12.3A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameHelper::GetShowStrByType(c.type, c.value), c.text) << c.type << " " << c.value;
}

TEST(GameHelperFormulas, AttributeSlotsValuesAndCosts)
{
    EXPECT_EQ(GameHelper::GetAttTypeByEquipmentSlot(0), GameEnum::AttType::Life);
    EXPECT_EQ(GameHelper::GetAttTypeByEquipmentSlot(1), GameEnum::AttType::Atk);
    EXPECT_EQ(GameHelper::GetAttTypeByEquipmentSlot(7), GameEnum::AttType::TripleAtk);

    // Level 1 is the base value, and each further level adds the growth: 10 + (5 - 1) x 2.5 = 20.
    EXPECT_DOUBLE_EQ(GameHelper::GetFightAttribution(10.0, 2.5f, 1), 10.0);
    EXPECT_DOUBLE_EQ(GameHelper::GetFightAttribution(10.0, 2.5f, 5), 20.0);
    // The product is single precision: 0.1f × 3 is not 0.3.
    EXPECT_DOUBLE_EQ(GameHelper::GetFightAttribution(0.0, 0.1f, 4), static_cast<double>(3.0f * 0.1f));

    // The base is multiplied by the factor to the power of level - 1, and then 0.5 per level is
    // added: 100 + 0.5 at level 1, 2.25 x 100 + 1.5 at level 3.
    EXPECT_DOUBLE_EQ(GameHelper::GetFightAttributionCost(100.0, 1.5f, 1), 100.5);
    EXPECT_DOUBLE_EQ(GameHelper::GetFightAttributionCost(100.0, 1.5f, 3), 2.25 * 100.0 + 1.5);
    // 1.1f widened to double is not 1.1, so the expected value has to start from the same float.
    EXPECT_DOUBLE_EQ(GameHelper::GetFightAttributionCost(7.0, 1.1f, 2),
                     static_cast<double>(1.1f) * 7.0 + 1.0);
    // The bottom of the level range does not overflow.
    EXPECT_DOUBLE_EQ(GameHelper::GetFightAttribution(0.0, 0.0f, std::numeric_limits<std::int32_t>::min()),
                     0.0);
}

TEST(GameHelperKeys, EquipmentRedPointKeys)
{
    // The attribute picks the middle part of the key, Atk for Arms and Life for Armor; the id is
    // the last part.
    EXPECT_EQ(GameHelper::GetEquipmentRedSysKey(41111, GameEnum::AttType::Atk),
              "Game.Gloop.Player.Arms.Better.41111");
    EXPECT_EQ(GameHelper::GetEquipmentRedSysKey(41211, GameEnum::AttType::Life),
              "Game.Gloop.Player.Armor.Better.41211");
    // A local type with just these two members is accepted, so the overload depends on the member
    // names and not on a certain table class.
    struct Item
    {
        std::int32_t Id;
        GameEnum::AttType FactorAttType;
    };
    EXPECT_EQ(GameHelper::GetEquipmentRedSysKey(Item{42111, GameEnum::AttType::Atk}),
              "Game.Gloop.Player.Arms.Better.42111");
}

TEST(GameHelperKeys, SkeletalViewAddresses)
{
    // The name appears twice, as folder and as file, while the UI form below has it once. An id
    // may be given as a number or as text.
    EXPECT_EQ(GameHelper::GetSpineKey(GameEnum::SpineArtType::Hero, 1001), "Hero/1001/1001");
    EXPECT_EQ(GameHelper::GetSpineKey(GameEnum::SpineArtType::Skill, "Hit31001"), "Skill/Hit31001/Hit31001");
    EXPECT_EQ(GameHelper::GetUISpineKey(GameEnum::SpineArtType::UI_Heros, "UI_11001"), "UI_Heros/UI_11001");
}

// The tag tells apart rows that share an id.
struct Row
{
    std::int32_t Id;
    int tag;
};

TEST(GameHelperTables, FindTableTakesTheFirstRowWithTheId)
{
    const std::vector<Row> rows{{1, 0}, {2, 1}, {2, 2}};
    ASSERT_NE(GameHelper::FindTable(rows, 2), nullptr);
    EXPECT_EQ(GameHelper::FindTable(rows, 2)->tag, 1);
    EXPECT_EQ(GameHelper::FindTable(rows, 3), nullptr);
    // Null entries are skipped. Row 1 is left out of this list, so searching for it finds nothing
    // even though it is in rows.
    const std::vector<const Row*> pointers{nullptr, &rows[1], &rows[2]};
    EXPECT_EQ(GameHelper::FindTable(pointers, 2), &rows[1]);
    EXPECT_EQ(GameHelper::FindTable(pointers, 1), nullptr);
}

// An aggregate despite its default values, so tests can fill it with braces. origin records the
// place in the input and shows which line of a group survives.
struct Line
{
    std::int32_t RewardId = 0;
    double Count = 1.0;
    int origin = 0;
    void SetCount(double count) { Count = count; }
};

TEST(GameHelperTables, RewardLinesMergeByIdCountingLines)
{
    std::vector<std::shared_ptr<Line>> lines;
    int origin = 0;
    // Id 5 comes three times and 7 once, so two groups result, in the order in which their ids
    // first appear.
    for (std::int32_t id : {5, 7, 5, 5})
    {
        auto line = std::make_shared<Line>();
        line->RewardId = id;
        line->Count = 10.0; // the merge counts lines, not their counts
        line->origin = origin++;
        lines.push_back(line);
    }
    // The lines are held by pointer, so the new count lands in the caller's own object: lines[0]
    // changes from 10 to 3.
    const auto merged = GameHelper::HandleRewardListNoRepeat(lines);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0]->RewardId, 5);
    EXPECT_DOUBLE_EQ(merged[0]->Count, 3.0);
    EXPECT_EQ(merged[0]->origin, 0);
    EXPECT_EQ(merged[0], lines[0]); // the group's first line itself
    EXPECT_EQ(merged[1]->RewardId, 7);
    EXPECT_DOUBLE_EQ(merged[1]->Count, 1.0);

    EXPECT_TRUE(GameHelper::HandleRewardListNoRepeat(std::vector<std::shared_ptr<Line>>{}).empty());
}

TEST(GameHelperTables, RewardMergeByValueAndWithAbsentLines)
{
    const std::vector<Line> values{{3, 1, 0}, {3, 1, 1}, {4, 1, 2}};
    const auto merged = GameHelper::HandleRewardListNoRepeat(values);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_DOUBLE_EQ(merged[0].Count, 2.0);
    EXPECT_DOUBLE_EQ(values[0].Count, 1.0); // held by value: the input is left alone

    testing_support::LogCapture log;
    Line only{9, 1, 0};
    // The same object given twice counts as two lines, so its count becomes 2. The null entry is
    // dropped and logged, and makes no group.
    const auto withAbsent = GameHelper::HandleRewardListNoRepeat(std::vector<Line*>{nullptr, &only, &only});
    ASSERT_EQ(withAbsent.size(), 1u);
    EXPECT_DOUBLE_EQ(only.Count, 2.0);
    EXPECT_TRUE(log.HasError("absent reward line"));
}

} // namespace
