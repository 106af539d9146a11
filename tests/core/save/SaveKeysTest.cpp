/*
 * Tests the texts exchanged with the save backend: the addresses and keys built from the player's
 * guid and a record kind, the login request, and the reading of reply envelopes. Addresses take
 * the guid from the static UserMsg::Guid, so a test sets it before asking for one. Replies are
 * sorted into those that give an object and three kinds that do not: refused, without a record, or
 * unreadable.
 */
#include "core/helpers/GameHelperSaveKeys.h"
#include "core/save/LoginData.h"
#include "core/save/LoginGuestData.h"
#include "core/save/NetHelper.h"
#include "core/save/SaveHelper.h"
#include "core/save/UserMsg.h"

#include "TestRecords.h"

#include <string>

#include <gtest/gtest.h>

namespace
{

using GameEnum = ::GameEnum;
using LumoFrameWork::LoginData;
using LumoFrameWork::NetHelper;
using LumoFrameWork::UserMsg;

// Clears the static guid after each test, so that one test's player cannot leak into the address
// another test expects.
class SaveKeysTest : public testing::Test
{
protected:
    void TearDown() override { UserMsg::Guid.clear(); }
};

TEST_F(SaveKeysTest, SaveAddressIsTheSaveHelperTextInMemberOrder)
{
    UserMsg::Guid = "ab12";
    EXPECT_EQ(GameHelper::GetSaveUrl(GameEnum::NetType::SignMgr),
              R"({"url":"getUserInfo","guid":"ab12","netType":3})");
}

TEST_F(SaveKeysTest, SaveAddressHasANullGuidBeforeTheLogin)
{
    // The empty guid is written as null and not as "", so the text differs from that of a player
    // who is logged in.
    UserMsg::Guid.clear();
    EXPECT_EQ(GameHelper::GetSaveUrl(GameEnum::NetType::ResearchMgr),
              R"({"url":"getUserInfo","guid":null,"netType":21})");
}

TEST_F(SaveKeysTest, LoadKeyIsPathGuidAndKindNumber)
{
    UserMsg::Guid = "ab12";
    EXPECT_EQ(GameHelper::GetGetUrl(GameEnum::NetType::SignMgr), "getUserInfo/ab12/3");
    EXPECT_EQ(GameHelper::GetGetUrl(GameEnum::NetType::MapMgr), "getUserInfo/ab12/7");
}

TEST_F(SaveKeysTest, SaveAddressReadsBackIntoASaveHelper)
{
    // Ties the two forms together: the key a SaveHelper gives after being read back must equal the
    // one GetGetUrl builds, or a record saved under one would be looked up under another.
    UserMsg::Guid = "ab12";
    const auto address = LumoFrameWork::RecordJson::FromText<LumoFrameWork::SaveHelper>(
        GameHelper::GetSaveUrl(GameEnum::NetType::MapMgr), "test");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->url, "getUserInfo");
    EXPECT_EQ(address->guid, "ab12");
    EXPECT_EQ(address->netType, GameEnum::NetType::MapMgr);
    EXPECT_EQ(address->LoadKey("ab12"), GameHelper::GetGetUrl(GameEnum::NetType::MapMgr));
}

TEST(LoginTextsTest, LoginRequestHoldsTheImei)
{
    EXPECT_EQ(LumoFrameWork::RecordJson::ToText(LumoFrameWork::LoginGuestData("dev-1")),
              R"({"imei":"dev-1"})");
}

TEST(NetHelperTest, TheLocalLoginReplyGivesTheGuid)
{
    const auto data = NetHelper::GetObject<LoginData>(R"({"msg":null,"code":0,"data":{"guid":"dev-1"}})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->guid, "dev-1");
}

TEST(NetHelperTest, DataEmbeddedAsJsonTextIsReadAsJson)
{
    // The data is escaped twice. Reading the envelope turns \\\"q\\\" into \"q\" and \\\\n into
    // \\n; reading the inner text then gives "q" in quotes and a backslash followed by n, not a
    // line break.
    const auto data = NetHelper::GetObject<save_test::NetCounter>(
        R"({"msg":"ok","code":0,"data":"{\"Value\":4,\"Text\":\"a \\\"q\\\" {b} \\\\n\"}"})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Value, 4);
    EXPECT_EQ(data->Text, "a \"q\" {b} \\n");
}

// A reply that yields no object and the reason expected for it; the name becomes the suffix of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct NoneCase
{
    const char* name;
    const char* reply;
    NetHelper::ReplyKind kind;
};

class NetHelperNoneTest : public testing::TestWithParam<NoneCase>
{
};

TEST_P(NetHelperNoneTest, GivesNone)
{
    // GetObject gives the same empty result for all of these replies; only ReadReply tells the
    // reasons apart.
    EXPECT_FALSE(NetHelper::GetObject<LoginData>(GetParam().reply));
    EXPECT_EQ(NetHelper::ReadReply(GetParam().reply).kind, GetParam().kind);
}

// A code other than 0 means Refused even when a usable record comes with it. Code 0 with an empty
// or null data member is NoRecord, while a missing code, broken JSON or a data text that does not
// parse is Unreadable.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetHelperNoneTest,
    testing::Values(
        NoneCase{"Code400", R"({"msg":null,"code":400,"data":{"guid":"dev-1"}})",
                 NetHelper::ReplyKind::Refused},
        NoneCase{"Code500EmptyData", R"({"msg":"error","code":500,"data":""})",
                 NetHelper::ReplyKind::Refused},
        NoneCase{"Code401NoData", R"({"msg":"error","code":401})", NetHelper::ReplyKind::Refused},
        NoneCase{"Code1WithARecord", R"({"code":1,"data":{"guid":"dev-1"}})", NetHelper::ReplyKind::Refused},
        NoneCase{"EmptyData", R"({"msg":null,"code":0,"data":""})", NetHelper::ReplyKind::NoRecord},
        NoneCase{"NullData", R"({"msg":null,"code":0,"data":null})", NetHelper::ReplyKind::NoRecord},
        NoneCase{"UnwrappedEmptyData", R"({"msg":null,"code":0,"data":"})", NetHelper::ReplyKind::Unreadable},
        NoneCase{"NotJson", "garbage", NetHelper::ReplyKind::Unreadable},
        NoneCase{"NoCode", R"({"data":{"guid":"x"}})", NetHelper::ReplyKind::Unreadable},
        NoneCase{"DataTextNotJson", R"({"code":0,"data":"{broken"})", NetHelper::ReplyKind::Unreadable},
        NoneCase{"Empty", "", NetHelper::ReplyKind::Unreadable}),
    [](const testing::TestParamInfo<NoneCase>& info) { return std::string(info.param.name); });

TEST(NetHelperTest, DataEmptyIsTheNineCharacterUnwrappedForm)
{
    // The form ends in a brace where the closing quote of the empty text should be, as in the
    // UnwrappedEmptyData case above. Its length is six characters for the quoted word data, then a
    // colon, a quote and the brace.
    EXPECT_EQ(NetHelper::dataEmpty, "\"data\":\"}");
    EXPECT_EQ(NetHelper::dataEmpty.size(), 9u);
}

} // namespace
