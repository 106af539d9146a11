/*
 * Tests the conversion between records and JSON text in both directions: the exact text written,
 * the values read back, and how reading recovers from missing, null or wrong members. Most reading
 * tests feed a short text to FromText and compare with the defaults of NetTestRecord, so changing
 * those defaults changes many expectations here. Where errors matter, a LogCapture is created
 * before the read, because a wrong member shows only in the log and not in the result. A further
 * test covers the fingerprint bytes, which must differ whenever a member differs.
 */
#include "core/save/RecordJson.h"

#include "TestRecords.h"
#include "support/LogCapture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using LumoFrameWork::RecordJson::FromText;
using LumoFrameWork::RecordJson::ToText;
using save_test::NetTestRecord;
using save_test::TestItem;
using save_test::TestQuality;
using testing_support::LogCapture;

TEST(RecordJsonTest, DefaultsAreWrittenInFieldOrder)
{
    EXPECT_EQ(
        ToText(NetTestRecord{}),
        R"({"Level":1,"Name":"hero","IsFirstLogin":true,"Coin":100.5,"Speed":0.1,"LogoutTime":0,"Seed":7,)"
        R"("Quality":1,"Nick":null,"Passed":[],"Items":[],"Weapon":{"Id":3,"Count":1.0},)"
        R"("Notes":{"keys":[],"values":[]}})");
}

TEST(RecordJsonTest, EveryKindOfMemberComesBackAsItWasWritten)
{
    NetTestRecord record;
    record.Level = 42;
    // Mixes real control characters with a literal backslash followed by u0041, which must come
    // back as those six characters and not as the letter A.
    record.Name = "勇者 \"Ann\" \\ {x} \n\t\\u0041";
    record.IsFirstLogin = false;
    record.Coin = 1.5e300;
    record.Speed = 2.75f;
    // Too large for 32 bits, so a narrowing on the way would show. The seed below is likewise
    // above the signed 32-bit maximum of 2147483647 but fits an unsigned one.
    record.LogoutTime = 4102444800;
    record.Seed = 4000000000u;
    record.Quality = TestQuality::Gold;
    record.Nick = "nick";
    record.Passed = {1, 2, 3};
    record.Items = {{1001, 2.5}, {6002, 1e-9}};
    record.Weapon = {9, 0.25};
    // Only the map is filled, out of order; the key and value lists of the text are derived from
    // it, which is why the keys are expected as 1, 2, 3 below.
    record.Notes.map = {{3, "c"}, {1, "a"}, {2, "b"}};

    const std::string text = ToText(record);
    LogCapture log;
    const auto read = FromText<NetTestRecord>(text, "test");
    ASSERT_TRUE(read);
    EXPECT_EQ(log.ErrorCount(), 0u);
    // Writing the read record again compares every written member at once; the checks after it
    // guard against an error that writing and reading would share.
    EXPECT_EQ(ToText(*read), text);
    EXPECT_EQ(read->Name, record.Name);
    EXPECT_EQ(read->Seed, 4000000000u);
    EXPECT_EQ(read->Quality, TestQuality::Gold);
    EXPECT_EQ(read->Notes.map, record.Notes.map);
    EXPECT_EQ(read->Notes.keys, (std::vector<std::int32_t>{1, 2, 3})) << "lists in the map's order";
}

// Two neighbouring strings, for checking that a fingerprint tells where the first one ends.
struct Pair
{
    std::string A;
    std::string B;
    RECORD_FIELDS(Pair, A, B)
};

// The text is written without the JSON tree, and must be the tree's text byte for byte.
TEST(RecordJsonTest, TheTextIsTheTreesText)
{
    // The reference text: -1 means no indentation, false keeps non-ASCII characters unescaped, and
    // the replace handler puts U+FFFD in place of invalid UTF-8 where the default handler would
    // throw.
    const auto tree = [](const auto& value)
    {
        return LumoFrameWork::RecordJson::ToJson(value).dump(
            -1, ' ', false, LumoFrameWork::RecordJson::Json::error_handler_t::replace);
    };
    // Case 0 stays at the defaults; the other seven each change a group of members.
    std::vector<NetTestRecord> cases(8);
    cases[1].Name = "勇者 \"Ann\" \\ / {x} \n\t\r\b\f\x01\x1f\x7f";
    // Two bytes that never occur in UTF-8, then a three-byte character cut after its second byte.
    // Nick below ends on a lead byte with nothing after it.
    cases[2].Name = std::string("bad \xff\xfe utf-8 \xe5\x8b");
    cases[2].Nick = std::string("\xc3");
    cases[3].Coin = 1e21;
    cases[3].Speed = 1e-7f;
    // Covers the sign of negative zero, a sum that needs 17 digits (0.30000000000000004) and the
    // smallest subnormal double.
    cases[3].Items = {{1, 1e-7}, {2, -0.0}, {3, 0.1 + 0.2}, {4, 1.5e12}, {5, -1e300}, {6, 5e-324}};
    // JSON has no NaN or infinity, and the tree writes them as null, so the direct writer must do
    // so too.
    cases[4].Coin = std::numeric_limits<double>::quiet_NaN();
    cases[4].Speed = std::numeric_limits<float>::infinity();
    cases[4].Items = {{7, -std::numeric_limits<double>::infinity()}};
    cases[5].Level = std::numeric_limits<std::int32_t>::min();
    cases[5].LogoutTime = std::numeric_limits<std::int64_t>::max();
    cases[5].Seed = std::numeric_limits<std::uint32_t>::max();
    cases[5].Passed = {0, -1, 2147483647};
    cases[6].Notes.map = {{3, "c"}, {-1, "负"}, {2, ""}};
    cases[7].Speed = 3.4028235e38f;
    cases[7].Nick = "";
    // Numbers across the layouts: plain, leading zeros, trailing zeros, exponents both ways.
    NetTestRecord numbers;
    // 61 powers times 5 mantissas times 2 signs give 610 items; the power is stored as the Id,
    // which helps to find a mismatch in the text.
    for (int power = -30; power <= 30; ++power)
        for (const double mantissa : {1.0, 1.5, 9.999, 123.456789, 1.0 / 3.0})
        {
            numbers.Items.push_back({power, mantissa * std::pow(10.0, power)});
            numbers.Items.push_back({power, -mantissa * std::pow(10.0, power)});
        }
    // The largest, smallest normal and smallest subnormal doubles, then values on both sides of
    // the switch between plain digits and an exponent, such as 0.0001 and 0.00001.
    for (const double edge : {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::denorm_min(), 1e15, 1e16, 123456789012345.0,
                              1234567890123456.0, 0.0001, 0.00001, 2.5e-5})
        numbers.Items.push_back({0, edge});
    // Becomes case 8 in the failure message below.
    cases.push_back(numbers);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ToText(cases[i]), tree(cases[i])) << "case " << i;
}

TEST(RecordJsonTest, AFingerprintChangesWithEveryMember)
{
    using LumoFrameWork::RecordJson::Fingerprint;
    const auto of = [](const NetTestRecord& record)
    {
        std::string bytes;
        Fingerprint(record, bytes);
        return bytes;
    };
    const std::string base = of(NetTestRecord{});
    // Equal records must give equal bytes; otherwise the inequality checks below would pass for a
    // fingerprint that is merely unstable.
    EXPECT_EQ(of(NetTestRecord{}), base);
    // Each function changes one member of a default record. The less obvious ones keep the value
    // close to the default: a name one letter longer or shorter, an empty Nick instead of none,
    // and lists or a map holding a single zero-like entry instead of nothing.
    const std::vector<void (*)(NetTestRecord&)> changes = {
        [](NetTestRecord& r) { r.Level = 2; },
        [](NetTestRecord& r) { r.Name = "heroo"; },
        [](NetTestRecord& r) { r.Name = "her"; },
        [](NetTestRecord& r) { r.IsFirstLogin = false; },
        [](NetTestRecord& r) { r.Coin = 100.25; },
        [](NetTestRecord& r) { r.Speed = 0.2f; },
        [](NetTestRecord& r) { r.LogoutTime = 1; },
        [](NetTestRecord& r) { r.Seed = 8; },
        [](NetTestRecord& r) { r.Quality = TestQuality::Gold; },
        [](NetTestRecord& r) { r.Nick = ""; },
        [](NetTestRecord& r) { r.Passed = {0}; },
        [](NetTestRecord& r) {
            r.Items = {{0, 0.0}};
        },
        [](NetTestRecord& r) { r.Weapon.Count = 2.0; },
        [](NetTestRecord& r) {
            r.Notes.map = {{0, ""}};
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        NetTestRecord record;
        changes[i](record);
        EXPECT_NE(of(record), base) << "change " << i;
    }
    // A string's end is marked: moving a letter between two names is a change.
    std::string ab;
    std::string ba;
    // Joined without an end mark, both pairs would give the same letters "ab".
    Fingerprint(Pair{"ab", ""}, ab);
    Fingerprint(Pair{"a", "b"}, ba);
    EXPECT_NE(ab, ba);
}

TEST(RecordJsonTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored)
{
    // Neither the unknown Extra, nested values included, nor the absent members may log anything:
    // only a member that is present with a wrong value is an error.
    LogCapture log;
    const auto read =
        FromText<NetTestRecord>(R"({"Level":5,"Extra":{"deep":[1,2]},"Weapon":{"Id":8}})", "test");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Level, 5);
    EXPECT_EQ(read->Name, "hero");
    EXPECT_EQ(read->Coin, 100.5);
    EXPECT_EQ(read->Weapon.Id, 8);
    EXPECT_EQ(read->Weapon.Count, 1.0) << "a missing member of a nested record keeps its default";
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST(RecordJsonTest, NullKeepsTheDefault)
{
    // A null acts like a missing member, even for Level and Name, which cannot hold null
    // themselves. For Nick the result is the same as its default, no value.
    const auto read = FromText<NetTestRecord>(R"({"Level":null,"Nick":null,"Name":null})", "test");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Level, 1);
    EXPECT_EQ(read->Name, "hero");
    EXPECT_FALSE(read->Nick);
}

// A text with one wrong member, and the name under which the log must report it; a member of a
// nested record is named with its path, as in Weapon.Id.
struct WrongTypeCase
{
    const char* text;
    const char* member;
};

class RecordJsonWrongTypeTest : public testing::TestWithParam<WrongTypeCase>
{
};

TEST_P(RecordJsonWrongTypeTest, IsLoggedByNameAndKeepsTheDefault)
{
    LogCapture log;
    const auto read = FromText<NetTestRecord>(GetParam().text, "NetTestRecord load");
    ASSERT_TRUE(read) << "a wrong member does not make the record unreadable";
    // Each text sets nothing but the wrong member, so the whole record must still equal the
    // defaults. This also catches a value that was partly converted before being refused.
    EXPECT_EQ(ToText(*read), ToText(NetTestRecord{}));
    // One line for the member (a dictionary adds its own line on why its lists do not match).
    EXPECT_GE(log.ErrorCount(), 1u);
    EXPECT_LE(log.ErrorCount(), 2u);
    EXPECT_TRUE(log.HasError("NetTestRecord load: member " + std::string(GetParam().member) + " is not"));
}

// Several values have the right JSON type but do not fit the member: 4294967296 is 2^32 and would
// wrap to 0 in 32 bits, 3.5 would lose its fraction, -1 has no unsigned form and 1e300 exceeds the
// float range. The Notes case has two keys but one value, so they cannot be paired.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordJsonWrongTypeTest,
    testing::Values(
        WrongTypeCase{R"({"Level":"12"})", "Level"}, WrongTypeCase{R"({"Level":3.5})", "Level"},
        WrongTypeCase{R"({"Level":4294967296})", "Level"}, WrongTypeCase{R"({"Level":true})", "Level"},
        WrongTypeCase{R"({"Seed":-1})", "Seed"}, WrongTypeCase{R"({"Name":5})", "Name"},
        WrongTypeCase{R"({"IsFirstLogin":1})", "IsFirstLogin"}, WrongTypeCase{R"({"Coin":"many"})", "Coin"},
        WrongTypeCase{R"({"Speed":1e300})", "Speed"}, WrongTypeCase{R"({"Passed":{"a":1}})", "Passed"},
        WrongTypeCase{R"({"Weapon":[1]})", "Weapon"}, WrongTypeCase{R"({"Weapon":{"Id":"x"}})", "Weapon.Id"},
        WrongTypeCase{R"({"Notes":{"keys":[1,2],"values":["a"]}})", "Notes"},
        WrongTypeCase{R"({"Nick":7})", "Nick"}));

TEST(RecordJsonTest, AWrongListElementIsLoggedAndTakesTheElementDefault)
{
    LogCapture log;
    const auto read = FromText<NetTestRecord>(R"({"Passed":[1,"two",3],"Items":[{"Id":1},5]})", "test");
    ASSERT_TRUE(read);
    // The wrong element is replaced, not dropped, so later elements keep their index: "two"
    // becomes 0 and 3 stays at position 2.
    EXPECT_EQ(read->Passed, (std::vector<std::int32_t>{1, 0, 3}));
    ASSERT_EQ(read->Items.size(), 2u);
    EXPECT_EQ(read->Items[0].Id, 1);
    EXPECT_EQ(read->Items[1].Id, 0);
    EXPECT_TRUE(log.HasError("member Passed[1] is not"));
    EXPECT_TRUE(log.HasError("member Items[1] is not"));
}

TEST(RecordJsonTest, WholeNumbersWrittenWithAFractionStillReadAsIntegers)
{
    // What counts is the value, not the spelling: 12.0 is whole and accepted, while 3.5 is refused
    // in the wrong-type cases above.
    const auto read = FromText<NetTestRecord>(R"({"Level":12.0,"LogoutTime":1700000000.0})", "test");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Level, 12);
    EXPECT_EQ(read->LogoutTime, 1700000000);
}

TEST(RecordJsonTest, TextsThatAreNotARecordAreUnreadable)
{
    // The last four are valid JSON but not objects. A null is ignored for a member, yet as the
    // whole text it is no record.
    for (const std::string text : {"", "not json", "{\"Level\":", "[1,2]", "5", "\"text\"", "null"})
    {
        LogCapture log;
        EXPECT_FALSE(FromText<NetTestRecord>(text, "place")) << text;
        EXPECT_TRUE(log.HasError("place: the record is")) << text;
    }
}

TEST(RecordJsonTest, DeeplyNestedTextIsRefusedBeforeParsing)
{
    // 100000 levels of nesting, correctly closed, so the depth alone is the reason for refusal.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(LumoFrameWork::RecordJson::Parse(deep));
    const std::string inString = "{\"Name\":\"" + std::string(1000, '[') + "\"}";
    const auto read = FromText<NetTestRecord>(inString, "test");
    ASSERT_TRUE(read) << "brackets inside strings do not count";
    EXPECT_EQ(read->Name, std::string(1000, '['));
}

TEST(RecordJsonTest, RecordsWorkWithNlohmannConversions)
{
    // The record converts implicitly through its to_json. The ordered type matters for the
    // expected text: plain nlohmann::json sorts its keys and would write Count before Id.
    const nlohmann::ordered_json json = TestItem{5, 2.0};
    EXPECT_EQ(json.dump(), R"({"Id":5,"Count":2.0})");
    const auto item = json.get<TestItem>();
    EXPECT_EQ(item.Id, 5);
}

} // namespace
