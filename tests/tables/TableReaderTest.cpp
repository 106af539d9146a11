/*
 * Tests how parsed JSON becomes table rows, without a manager or files. ReadValue converts single
 * values and leaves its target alone when it refuses one; ReadRow applies this member by member
 * and notes problems in a TableReadReport; Read on a table type checks the outer shape and builds
 * a container. Bad members are noted and reading goes on, while a bad shape throws
 * TableFormatError. After Read the container still needs Init before its DataArray lists the rows.
 */
#include "tables/TableReader.h"
#include "tables/TableType.h"
#include "tables/rows/GiftTable.h"
#include "tables/rows/HeroDiaryTable.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using nlohmann::json;

// One input and its outcome. For refused inputs value is not looked at, so the zeros in those
// cases mean nothing.
struct Int32Case
{
    const char* text;
    bool accepted;
    std::int32_t value;
};

class Int32Values : public ::testing::TestWithParam<Int32Case>
{
};

TEST_P(Int32Values, AreReadOrRefused)
{
    const Int32Case& c = GetParam();
    // A start value that no case produces. If a refusal wrote to the target, even a zero, the last
    // check would see something other than 77.
    std::int32_t out = 77;
    EXPECT_EQ(TableReader::ReadValue(json::parse(c.text), out), c.accepted) << c.text;
    EXPECT_EQ(out, c.accepted ? c.value : 77) << c.text;
}

// The pairs around the limits matter most: 2147483647 is taken and 2147483648 refused, and
// likewise at the lower end, so a value is not wrapped or clamped. 3.0 passes because it is whole;
// text, bools, null and arrays are not converted.
INSTANTIATE_TEST_SUITE_P(
    Cases, Int32Values,
    ::testing::Values(Int32Case{"3", true, 3}, Int32Case{"-1", true, -1}, Int32Case{"3.0", true, 3},
                      Int32Case{"-2.0", true, -2}, Int32Case{"2147483647", true, 2147483647},
                      Int32Case{"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
                      Int32Case{"2147483648", false, 0}, Int32Case{"-2147483649", false, 0},
                      Int32Case{"1e10", false, 0}, Int32Case{"3.5", false, 0}, Int32Case{"\"3\"", false, 0},
                      Int32Case{"true", false, 0}, Int32Case{"null", false, 0}, Int32Case{"[3]", false, 0}));

TEST(TableReader, FloatsTakeAnyNumberInRange)
{
    float out = 9.0f;
    EXPECT_TRUE(TableReader::ReadValue(json::parse("0.25"), out));
    EXPECT_FLOAT_EQ(out, 0.25f);
    EXPECT_TRUE(TableReader::ReadValue(json::parse("7"), out));
    EXPECT_FLOAT_EQ(out, 7.0f);
    // 1e300 is a valid double but too large for a float. It is refused rather than turned into
    // infinity, and out keeps the 7 from the read before.
    EXPECT_FALSE(TableReader::ReadValue(json::parse("1e300"), out));
    EXPECT_FALSE(TableReader::ReadValue(json::parse("\"0.5\""), out));
    EXPECT_FLOAT_EQ(out, 7.0f);
}

TEST(TableReader, BoolsAndTextsTakeOnlyTheirOwnKind)
{
    bool flag = false;
    EXPECT_TRUE(TableReader::ReadValue(json::parse("true"), flag));
    EXPECT_TRUE(flag);
    // No truthiness is applied: 0 does not become false, and neither does the text. The flag is
    // true beforehand, so a wrong conversion would show.
    EXPECT_FALSE(TableReader::ReadValue(json::parse("0"), flag));
    EXPECT_FALSE(TableReader::ReadValue(json::parse("\"false\""), flag));
    EXPECT_TRUE(flag);

    std::string text = "kept";
    EXPECT_FALSE(TableReader::ReadValue(json::parse("12"), text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(TableReader::ReadValue(json::parse("\"确定\""), text));
    EXPECT_EQ(text, "确定");
}

TEST(TableReader, AnArrayWithOneBadElementIsRefusedWhole)
{
    // Starts with an element so the next read proves that the old content is replaced, not added
    // to.
    std::vector<std::int32_t> ids{1};
    EXPECT_TRUE(TableReader::ReadValue(json::parse("[101, 102, 103.0]"), ids));
    EXPECT_EQ(ids, (std::vector<std::int32_t>{101, 102, 103}));
    // Element 0 is fine and element 1 is not. The target must not end up as just 101, so it may be
    // changed only once the whole array has been read.
    EXPECT_FALSE(TableReader::ReadValue(json::parse("[101, \"x\"]"), ids));
    EXPECT_FALSE(TableReader::ReadValue(json::parse("101"), ids));
    EXPECT_EQ(ids, (std::vector<std::int32_t>{101, 102, 103}));

    std::vector<float> weights;
    EXPECT_TRUE(TableReader::ReadValue(json::parse("[]"), weights));
    EXPECT_TRUE(weights.empty());
    EXPECT_TRUE(TableReader::ReadValue(json::parse("[0.5, 1]"), weights));
    EXPECT_EQ(weights, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FALSE(TableReader::ReadValue(json::parse("[0.5, null]"), weights));
}

TEST(TableReader, ARowNotesWrongTypesAndUnknownMembers)
{
    const json object = json::parse(R"({"Id": 105, "Name": 30005, "IsMark": 1, "RewardId": [1001, "two"],
                                        "RewardNum": [10, 2.5], "Comment": "x", "Note": 1})");
    GiftTable row;
    TableReadReport report;
    // The 4 is the place of the row. It does not appear in the messages below, because the
    // readable Id 105 names the row instead.
    TableReader::ReadRow(object, row, "GiftTable", 4, report);
    EXPECT_EQ(row.Id, 105);
    EXPECT_EQ(row.Name, 30005);
    EXPECT_FALSE(row.IsMark);
    // The good 1001 is dropped together with the bad element, leaving the default empty array.
    // RewardNum, which comes after it, is still read.
    EXPECT_TRUE(row.RewardId.empty());
    EXPECT_EQ(row.RewardNum, (std::vector<float>{10.0f, 2.5f}));
    ASSERT_EQ(report.WrongTypes().size(), 2u);
    EXPECT_EQ(report.WrongTypes()[0],
              "GiftTable row 105: member IsMark is 1, which is no bool; the default is kept");
    EXPECT_EQ(
        report.WrongTypes()[1],
        "GiftTable row 105: member RewardId element 1 is text where int32 is expected; the default is kept");
    ASSERT_EQ(report.UnknownMembers().size(), 2u);
    EXPECT_EQ(report.UnknownMembers()[0], "GiftTable row 105: member Comment is no column of the table");
}

TEST(TableReader, ARowWithoutAReadableIdIsNamedByItsPlace)
{
    GiftTable row;
    TableReadReport report;
    TableReader::ReadRow(json::parse(R"({"Id": "105", "Style": "big"})"), row, "GiftTable", 3, report);
    EXPECT_EQ(row.Id, 0);
    ASSERT_EQ(report.WrongTypes().size(), 2u);
    // With Id itself unreadable, the messages fall back on the place passed in, 3.
    EXPECT_EQ(report.WrongTypes()[0], "GiftTable row #3 (no Id): member Id is text where int32 is expected; "
                                      "the default is kept");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(report.WrongTypes()[1].rfind("GiftTable row #3 (no Id): member Style", 0), 0u);
}

TEST(TableReader, UnknownMembersAreNotedOncePerName)
{
    const json root = json::parse(R"({"HeroDiaryArray": [{"Id": 1, "Extra": 1}, {"Id": 2, "Extra": 2}]})");
    TableReadReport report;
    auto container = HeroDiaryTables::Type().Read(root, report);
    ASSERT_NE(container, nullptr);
    // Both rows carry Extra, but only row 1, the first to have it, is named. A stray column in a
    // long table thus gives one line instead of one per row.
    EXPECT_EQ(report.UnknownMembers(),
              (std::vector<std::string>{"HeroDiaryTable row 1: member Extra is no column of the table"}));
    EXPECT_TRUE(report.WrongTypes().empty());
}

struct ShapeCase
{
    const char* text;
    const char* error; // nullptr: reads as nothing
};

class FileShapes : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P(FileShapes, ThatAreNoTableAreRefused)
{
    const ShapeCase& c = GetParam();
    TableReadReport report;
    // null in the file is no format error: Read returns a null container, so callers have to check
    // for that besides catching the exception.
    if (c.error == nullptr)
    {
        EXPECT_EQ(GiftTables::Type().Read(json::parse(c.text), report), nullptr);
        return;
    }
    try
    {
        GiftTables::Type().Read(json::parse(c.text), report);
        // Reached only if Read did not throw. ADD_FAILURE records the failure without throwing, so
        // the handler below does not swallow it.
        ADD_FAILURE() << c.text << " was read";
    }
    catch (const TableFormatError& error)
    {
        EXPECT_STREQ(error.what(), c.error);
    }
}

// The cases go from the outside in: the root, the array member, its kind, then its elements.
// Elements are counted from zero, so the 5 after one good object is element 1. One such element
// refuses the whole file, unlike a bad member inside a row.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileShapes,
    ::testing::Values(ShapeCase{"null", nullptr},
                      ShapeCase{"[]", "GiftTables: the file holds no JSON object"},
                      ShapeCase{"{}", "GiftTables: the file has no member GiftArray"},
                      ShapeCase{R"({"HeroArray": []})", "GiftTables: the file has no member GiftArray"},
                      ShapeCase{R"({"GiftArray": {}})", "GiftTables: GiftArray is not an array"},
                      ShapeCase{R"({"GiftArray": [{"Id": 1}, 5]})",
                                "GiftTables: GiftArray element 1 is not an object"}));

TEST(TableReader, ContainersListTheirRowsInFileOrder)
{
    const json root = json::parse(R"({"GiftArray": [{"Id": 3}, {"Id": 1}, {"Id": 3, "Style": 2}]})");
    TableReadReport report;
    auto container = GiftTables::Type().Read(root, report);
    ASSERT_NE(container, nullptr);
    // Read fills GiftArray only; DataArray stays empty until Init runs.
    EXPECT_TRUE(container->DataArray.empty());
    container->Init();
    const auto& gifts = dynamic_cast<const GiftTables&>(*container);
    ASSERT_EQ(container->DataArray.size(), 3u);
    // DataArray holds the addresses of the elements in GiftArray, not copies. Anything that makes
    // GiftArray reallocate after Init would leave these pointers dangling. The repeated id 3 is
    // kept as a row of its own.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(container->DataArray[i], &gifts.GiftArray[i]);
    EXPECT_EQ(gifts.GiftArray[2].Style, 2);
    // Init starts the list over.
    container->Init();
    EXPECT_EQ(container->DataArray.size(), 3u);
}

} // namespace
