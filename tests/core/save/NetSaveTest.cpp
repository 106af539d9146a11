/*
 * Runs NetSave behind SaveMgr against a local HTTPS server that can be told to answer well, badly
 * or not at all. A load or save only starts a request; the client must be pumped until the answer
 * has come back through a callback. The server keeps records by player id and kind number and
 * remembers the posts it received, so tests can check both sides. The rule behind many of them is
 * that a kind may be saved only after it has loaded from the server, since defaults would
 * otherwise replace a record that merely failed to arrive. The last tests cover the settings
 * needed to start the backend.
 */
#include "core/save/NetSave.h"

#include "core/helpers/GameHelperSaveKeys.h"
#include "core/save/LoginData.h"
#include "core/save/LoginGuestData.h"
#include "core/save/NetHelper.h"
#include "core/save/SaveMgr.h"
#include "core/save/UrlConfig.h"
#include "core/save/UserMsg.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/StoredSettings.h"

#include "SaveBackendServer.h"
#include "support/PumpUntil.h"
#include "support/TempFolder.h"
#include "TestRecords.h"
#include "support/LogCapture.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace
{

using LumoFrameWork::NetSave;
using LumoFrameWork::SaveMgr;
using LumoFrameWork::SaveType;
using LumoFrameWork::UserMsg;
using save_test::NetCounter;
using save_test::SaveBackendServer;
using testing_support::LogCapture;
using Kind = GameEnum::NetType;
using Reply = SaveBackendServer::Reply;

class NetSaveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so nothing below has to cope with
        // a server that is not there.
        if (!m_Server.Started()) GTEST_SKIP() << "no openssl command line to make a certificate";
        // The server's certificate is its own, so the client has to be told to trust it before any
        // request is made.
        m_Client.SetCaFile(m_Server.CaFile());
        auto save = NetSave::Create({m_Server.BaseUrl(), SaveBackendServer::Key}, m_Client);
        ASSERT_NE(save, nullptr);
        // Kept so that tests can ask HasLoaded after the save manager has taken ownership.
        m_NetSave = save.get();
        ASSERT_TRUE(m_SaveMgr.Init(SaveType::Net, std::move(save)));
        UserMsg::Guid = "g-dev-1";
    }
    void TearDown() override { UserMsg::Guid.clear(); }

    // Pumps the client as the frame loop does until the condition holds.
    testing::AssertionResult PumpUntil(const std::function<bool()>& done)
    {
        // The time limit turns an answer that never comes into a failed check instead of a test
        // that hangs.
        return testing_support::PumpUntil([this] { m_Client.Pump(); }, done, std::chrono::seconds(10));
    }

    // With a failure handler, either record or failure is filled. Without one, a failed load also
    // ends in record, holding defaults.
    struct LoadResult
    {
        bool done = false;
        std::optional<save_test::NetTestRecord> record;
        std::optional<std::string> failure;
    };

    // A load through SaveMgr, pumped to its end; with reportFailure the failure handler is given.
    LoadResult Load(Kind kind, bool reportFailure = true)
    {
        // Shared with the callbacks because pumping can time out: an answer that came after this
        // method had returned would otherwise write to a dead local.
        auto result = std::make_shared<LoadResult>();
        SaveMgr::TextCallback onFailed;
        // An empty handler selects the other behaviour under test, where a failed load hands out a
        // default record.
        if (reportFailure)
            onFailed = [result](const std::string& error)
            {
                result->failure = error;
                result->done = true;
            };
        m_SaveMgr.LoadAsync<save_test::NetTestRecord>(
            GameHelper::GetGetUrl(kind),
            [result](save_test::NetTestRecord& record)
            {
                result->record = record;
                result->done = true;
            },
            onFailed);
        // The callback must not run inside LoadAsync, so nothing can be done yet before the first
        // pump.
        EXPECT_FALSE(result->done) << "the network answers on a later frame";
        EXPECT_TRUE(PumpUntil([&] { return result->done; }));
        return *result;
    }

    // A save through SaveMgr, pumped until the server has it or the failure is back.
    std::optional<std::string> Save(Kind kind, const std::string& text)
    {
        // Shared for the same reason as in Load. An empty result means that no failure was
        // reported.
        auto failure = std::make_shared<std::optional<std::string>>();
        // Posts pile up over a test, so arrival is judged against the number before this save.
        const std::size_t before = m_Server.Posts().size();
        m_SaveMgr.Save(GameHelper::GetSaveUrl(kind), text,
                       [failure](const std::string& error) { *failure = error; });
        // A refused save never posts, so its failure alone ends the wait. Otherwise a post on the
        // server is not enough: the client must also have no request pending, because the answer
        // may still turn the save into a failure.
        PumpUntil(
            [&] {
                return failure->has_value() ||
                       (m_Server.Posts().size() > before && m_Client.PendingCount() == 0);
            });
        return *failure;
    }

    // Destroyed in reverse order, so the save manager and its backend go before the client they
    // use, and the client goes before the server.
    SaveBackendServer m_Server;
    engine::HttpClient m_Client;
    SaveMgr m_SaveMgr;
    NetSave* m_NetSave = nullptr;
};

TEST_F(NetSaveTest, LoginPostsTheEncipheredRequestAndHandsBackTheEnvelope)
{
    // No player id is known before login; it is the reply that brings "g-dev-1".
    UserMsg::Guid.clear();
    std::optional<std::string> reply;
    m_SaveMgr.Login(std::string(LumoFrameWork::UrlConfig::LOGIN),
                    LumoFrameWork::RecordJson::ToText(LumoFrameWork::LoginGuestData("dev-1")),
                    [&](const std::string& text) { reply = text; });
    ASSERT_TRUE(PumpUntil([&] { return reply.has_value(); }));
    // The callback gets the envelope as text, and reading the login data out of it is left to the
    // caller.
    const auto data = LumoFrameWork::NetHelper::GetObject<LumoFrameWork::LoginData>(*reply);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->guid, "g-dev-1");

    const auto posts = m_Server.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "loginUserByOpenId");
    // The server's deciphered view of the form, compared with the request text as it was before
    // enciphering.
    EXPECT_EQ(posts[0].plain, R"({"imei":"dev-1"})");
    // A login carries nothing but the data field, while a save also sends guid and type in the
    // open.
    EXPECT_EQ(posts[0].fields.size(), 1u);
    EXPECT_EQ(posts[0].fields.at("data").find("imei"), std::string::npos)
        << "the form carries cipher text only";
}

TEST_F(NetSaveTest, AFirstLoadGivesDefaultsAndTheRecordThenSavesToTheServer)
{
    const LoadResult first = Load(Kind::MapMgr);
    // The server holds nothing for this kind, which counts as a successful load of defaults and so
    // opens the way for the save below.
    ASSERT_TRUE(first.record);
    EXPECT_EQ(LumoFrameWork::RecordJson::ToText(*first.record),
              LumoFrameWork::RecordJson::ToText(save_test::NetTestRecord{}));

    save_test::NetTestRecord record;
    record.Level = 9;
    const std::string text = LumoFrameWork::RecordJson::ToText(record);
    EXPECT_FALSE(Save(Kind::MapMgr, text));
    // MapMgr is kind 7, the number seen in the post's type field and in load paths such as
    // getUserInfo/g-dev-1/7.
    EXPECT_EQ(m_Server.Stored("g-dev-1", 7), text);
    const auto posts = m_Server.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "getUserInfo");
    EXPECT_EQ(posts[0].fields.at("guid"), "g-dev-1");
    EXPECT_EQ(posts[0].fields.at("type"), "7");
    EXPECT_EQ(posts[0].plain, text);
}

// Each test runs once with the record sent as text inside the envelope and once with it sent as a
// JSON object.
class NetSaveRecordFormTest : public NetSaveTest, public testing::WithParamInterface<Reply>
{
};

TEST_P(NetSaveRecordFormTest, RecordsWithQuotesEscapesAndBracesComeBackWhole)
{
    save_test::NetTestRecord record;
    // In this raw string the backslashes are literal characters, so \n is two characters and must
    // not come back as a line break. Nick below holds the real control characters. Unescaping once
    // too often or too rarely changes one of the two.
    record.Name = R"(say "{hi}" \n \t \u0041 \\ "}" end)";
    record.Nick = "\r\n\t\"{";
    // Braces and quotes inside values would mislead code that looks for the end of the record by
    // counting them.
    record.Notes.map = {{1, "\"}"}, {2, "{\""}};
    record.Items = {{1001, 2.5}};
    const std::string text = LumoFrameWork::RecordJson::ToText(record);
    m_Server.Store("g-dev-1", 12, text);
    m_Server.SetLoadReply(GetParam());

    const LoadResult result = Load(Kind::IllustratedBookMgr);
    // The streamed text is evaluated only when the check fails, so an empty failure is not
    // dereferenced.
    ASSERT_FALSE(result.failure) << *result.failure;
    ASSERT_TRUE(result.record);
    EXPECT_EQ(LumoFrameWork::RecordJson::ToText(*result.record), text);
    EXPECT_EQ(result.record->Name, record.Name);
}

INSTANTIATE_TEST_SUITE_P(Forms, NetSaveRecordFormTest, testing::Values(Reply::Normal, Reply::RecordAsObject));

TEST_F(NetSaveTest, EmptyDataGivesADefaultRecordAndAllowsSaving)
{
    m_Server.Store("g-dev-1", 3, R"({"Level":4})");
    m_Server.SetLoadReply(Reply::EmptyData);
    const LoadResult result = Load(Kind::SignMgr);
    ASSERT_TRUE(result.record);
    // The server does hold level 4, but the reply said there is no data, so the record has the
    // default level 1.
    EXPECT_EQ(result.record->Level, 1);
    EXPECT_TRUE(m_NetSave->HasLoaded("getUserInfo/g-dev-1/3"));
}

// One way for a load to go wrong. Either the reply is bad, or the reply is Normal and the stored
// text itself cannot be read; error is a part of the message the caller must get.
struct FailedLoadCase
{
    const char* name;
    Reply reply;
    const char* stored;
    const char* error;
};

class NetSaveFailedLoadTest : public NetSaveTest, public testing::WithParamInterface<FailedLoadCase>
{
};

TEST_P(NetSaveFailedLoadTest, IsReportedAndTheServersCopyIsNotSavedOver)
{
    const std::string serverCopy = GetParam().stored;
    m_Server.Store("g-dev-1", 7, serverCopy);
    m_Server.SetLoadReply(GetParam().reply);
    LogCapture log;

    // The same failing load is made twice, first with a failure handler and then without one,
    // because the two callers are answered differently.
    const LoadResult told = Load(Kind::MapMgr);
    ASSERT_TRUE(told.failure);
    EXPECT_NE(told.failure->find(GetParam().error), std::string::npos) << *told.failure;
    EXPECT_FALSE(told.record);
    // The log names the path, so a failure can be traced even when the caller gave no handler.
    EXPECT_TRUE(log.HasError("getUserInfo/g-dev-1/7"));

    // A caller without a failure handler goes on with defaults, which never reach the server.
    const LoadResult untold = Load(Kind::MapMgr, false);
    ASSERT_TRUE(untold.record);
    EXPECT_EQ(untold.record->Level, 1);
    // An unchanged count after the save shows that it was refused on the client, before anything
    // was sent.
    const std::size_t postsBefore = m_Server.Posts().size();
    const auto refused = Save(Kind::MapMgr, LumoFrameWork::RecordJson::ToText(*untold.record));
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("has not loaded from the server"), std::string::npos);
    EXPECT_EQ(m_Server.Posts().size(), postsBefore);
    EXPECT_EQ(m_Server.Stored("g-dev-1", 7), serverCopy);

    // Once a load succeeds the kind saves again.
    m_Server.Store("g-dev-1", 7, R"({"Level":3})");
    m_Server.SetLoadReply(Reply::Normal);
    const LoadResult later = Load(Kind::MapMgr);
    ASSERT_TRUE(later.record);
    EXPECT_EQ(later.record->Level, 3);
    // The successful load just above lifted the refusal, so this save goes through and replaces
    // the level 3 record.
    EXPECT_FALSE(Save(Kind::MapMgr, R"({"Level":4})"));
    EXPECT_EQ(m_Server.Stored("g-dev-1", 7), R"({"Level":4})");
}

// For the dropped connection only the start of the message is checked, up to the path, leaving the
// network library's own wording open. The names become part of the test names, so they must
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetSaveFailedLoadTest,
    testing::Values(
        FailedLoadCase{"Code400", Reply::Code400, R"({"Level":50})", "code 400"},
        FailedLoadCase{"Http500", Reply::Http500, R"({"Level":50})", "HTTP 500"},
        FailedLoadCase{"DroppedConnection", Reply::Drop, R"({"Level":50})",
                       "NetSave.LoadAsync \"getUserInfo/g-dev-1/7\": "},
        FailedLoadCase{"Undecipherable", Reply::Undecipherable, R"({"Level":50})", "could not be deciphered"},
        FailedLoadCase{"NotAnEnvelope", Reply::NotEnvelope, R"({"Level":50})", "not a JSON envelope"},
        FailedLoadCase{"DataTextNotJson", Reply::Normal, R"({"Level":50,)", "data text is not JSON"},
        FailedLoadCase{"RecordNotAnObject", Reply::Normal, R"([50])", "is not readable"},
        // A default written back would take the place of the value the server still has.
        FailedLoadCase{"MemberOfTheWrongType", Reply::Normal, R"({"Level":"50"})", "could not be read"},
        FailedLoadCase{"NestedMemberOfTheWrongType", Reply::Normal, R"({"Level":50,"Weapon":{"Id":[1]}})",
                       "could not be read"}),
    [](const testing::TestParamInfo<FailedLoadCase>& info) { return std::string(info.param.name); });

// A code and a form of data for the envelope, with the outcome expected from a load.
struct EnvelopeCodeCase
{
    const char* name;
    int code;
    SaveBackendServer::Data data;
    // Only code 0 with nothing in data says "no record".
    bool noRecord;
};

class NetSaveEnvelopeCodeTest : public NetSaveTest, public testing::WithParamInterface<EnvelopeCodeCase>
{
};

TEST_P(NetSaveEnvelopeCodeTest, OnlyTheSuccessCodeWithoutDataMeansNoRecord)
{
    const std::string serverCopy = R"({"Level":50})";
    m_Server.Store("g-dev-1", 7, serverCopy);
    // The code and data take effect through the Coded reply, which is chosen separately for loads
    // here and for saves in the next test.
    m_Server.SetReplyCode(GetParam().code, GetParam().data);
    m_Server.SetLoadReply(Reply::Coded);

    const LoadResult told = Load(Kind::MapMgr);
    const LoadResult untold = Load(Kind::MapMgr, false);
    ASSERT_TRUE(untold.record);
    // Both kinds of case give defaults to a caller without a handler, either because there is no
    // record or because the load failed. Only HasLoaded and the later save tell them apart.
    EXPECT_EQ(untold.record->Level, 1);
    if (GetParam().noRecord)
    {
        ASSERT_TRUE(told.record);
        EXPECT_FALSE(told.failure);
        // Having no record is a successful load, so a new player can save.
        EXPECT_TRUE(m_NetSave->HasLoaded("getUserInfo/g-dev-1/7"));
        return;
    }
    ASSERT_TRUE(told.failure);
    EXPECT_FALSE(told.record);
    EXPECT_NE(told.failure->find("the server answered code " + std::to_string(GetParam().code)),
              std::string::npos)
        << *told.failure;
    // After a failed load the kind stays closed to saving, although the caller was given a record
    // to work with.
    EXPECT_FALSE(m_NetSave->HasLoaded("getUserInfo/g-dev-1/7"));
    // The defaults handed to a caller without a failure handler never reach the server.
    const std::size_t postsBefore = m_Server.Posts().size();
    const auto refused = Save(Kind::MapMgr, LumoFrameWork::RecordJson::ToText(*untold.record));
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("has not loaded from the server"), std::string::npos);
    EXPECT_EQ(m_Server.Posts().size(), postsBefore);
    EXPECT_EQ(m_Server.Stored("g-dev-1", 7), serverCopy);
}

TEST_P(NetSaveEnvelopeCodeTest, ASaveAnsweredWithAnotherCodeFails)
{
    // Loads first with the normal reply, so that a failure below comes from the server's answer
    // and not from the rule that a kind must have loaded.
    ASSERT_TRUE(Load(Kind::MapMgr).record);
    m_Server.SetReplyCode(GetParam().code, GetParam().data);
    m_Server.SetSaveReply(Reply::Coded);
    const auto failure = Save(Kind::MapMgr, R"({"Level":2})");
    // In a save's answer only the code matters: any form of data with code 0 is a success.
    if (GetParam().code == 0)
    {
        EXPECT_FALSE(failure) << *failure;
        return;
    }
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("code " + std::to_string(GetParam().code)), std::string::npos) << *failure;
}

using Data = SaveBackendServer::Data;
// Code 200 is listed as a failure because HTTP's success number has no such meaning in the
// envelope. In the last case the reply even carries the record, and the code still makes it a
// failed load.
INSTANTIATE_TEST_SUITE_P(Codes, NetSaveEnvelopeCodeTest,
                         testing::Values(EnvelopeCodeCase{"Code0EmptyData", 0, Data::EmptyText, true},
                                         EnvelopeCodeCase{"Code0NullData", 0, Data::Null, true},
                                         EnvelopeCodeCase{"Code0NoData", 0, Data::Missing, true},
                                         EnvelopeCodeCase{"Code400EmptyData", 400, Data::EmptyText, false},
                                         EnvelopeCodeCase{"Code500EmptyData", 500, Data::EmptyText, false},
                                         EnvelopeCodeCase{"Code500NullData", 500, Data::Null, false},
                                         EnvelopeCodeCase{"Code401NoData", 401, Data::Missing, false},
                                         EnvelopeCodeCase{"Code200EmptyData", 200, Data::EmptyText, false},
                                         EnvelopeCodeCase{"CodeMinus1NoData", -1, Data::Missing, false},
                                         EnvelopeCodeCase{"Code500WithTheRecord", 500, Data::Stored, false}),
                         [](const testing::TestParamInfo<EnvelopeCodeCase>& info)
                         { return std::string(info.param.name); });

// A server that sends the game on to another host is not answering for itself: what that host
// holds is not loaded as the player's, and what it would take is not saved there nor counted
// as saved, whatever the redirect's kind.
TEST_F(NetSaveTest, ARedirectToAnotherHostIsNeitherLoadedNorSavedTo)
{
    // A second complete server with a record of its own, so that following the redirect would work
    // and be noticed.
    SaveBackendServer other;
    ASSERT_TRUE(other.Started());
    // Both certificates trusted: only the redirect can keep the other host out.
    testing_support::TempFolder folder("net-save-redirect");
    std::ifstream mine(m_Server.CaFile());
    std::ifstream theirs(other.CaFile());
    std::ostringstream both;
    // A PEM file may hold several certificates one after another, so joining the two texts makes a
    // file that trusts both servers.
    both << mine.rdbuf() << theirs.rdbuf();
    folder.Write("both.pem", both.str());
    m_Client.SetCaFile((folder.Path() / "both.pem").string());

    m_Server.Store("g-dev-1", 7, R"({"Level":50})");
    // Level 99 differs from the 50 on the configured server, so a mixed-up record could not go
    // unnoticed.
    other.Store("g-dev-1", 7, R"({"Level":99})");
    m_Server.SetRedirectBase(other.BaseUrl());
    // Clients commonly turn a POST into a GET on a 302 but repeat it with its body on a 307, so
    // both have to be tried.
    for (const Reply redirect : {Reply::Redirect302, Reply::Redirect307})
    {
        m_Server.SetLoadReply(redirect);
        const LoadResult load = Load(Kind::MapMgr);
        ASSERT_TRUE(load.failure);
        EXPECT_FALSE(load.record);
        EXPECT_FALSE(m_NetSave->HasLoaded("getUserInfo/g-dev-1/7"));
    }
    // Not even a request reached the other host, which is stronger than its answer being thrown
    // away.
    EXPECT_EQ(other.Loads(), 0);

    m_Server.SetLoadReply(Reply::Normal);
    // Without this successful load the saves below would be refused on the client and the
    // redirects would not be tested.
    ASSERT_TRUE(Load(Kind::MapMgr).record);
    for (const Reply redirect : {Reply::Redirect302, Reply::Redirect307})
    {
        m_Server.SetSaveReply(redirect);
        const auto failure = Save(Kind::MapMgr, R"({"Level":51})");
        EXPECT_TRUE(failure.has_value()) << "a save the configured host did not store is no save";
    }
    EXPECT_TRUE(other.Posts().empty());
    EXPECT_EQ(other.Stored("g-dev-1", 7), R"({"Level":99})");
    // Still level 50: the configured server only redirected and stored nothing, so reporting these
    // saves as done would have lost level 51.
    EXPECT_EQ(m_Server.Stored("g-dev-1", 7), R"({"Level":50})");
}

TEST_F(NetSaveTest, AFailedSaveIsReportedWithPathKindAndSizeButNotTheRecord)
{
    // Saving is refused until the kind has loaded, and this test needs the save to reach the
    // server.
    ASSERT_TRUE(Load(Kind::MapMgr).record);
    m_Server.SetSaveReply(Reply::Http500);
    LogCapture log;
    const std::string text = R"({"Name":"SECRET-RECORD-TEXT"})";
    const auto failure = Save(Kind::MapMgr, text);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("HTTP 500"), std::string::npos);
    // For this text the message reads "record kind 7 (29 bytes) failed", enough to find the record
    // without showing its content.
    EXPECT_TRUE(log.HasError("NetManager.Send \"getUserInfo\" record kind 7 (" + std::to_string(text.size()) +
                             " bytes) failed"));
    EXPECT_FALSE(log.Contains("SECRET-RECORD-TEXT"));

    // Here the request itself succeeds and only the code inside the envelope says no.
    m_Server.SetSaveReply(Reply::Code400);
    const auto refused = Save(Kind::MapMgr, text);
    ASSERT_TRUE(refused) << "a refusal in the envelope is a failed save too";
    EXPECT_NE(refused->find("code 400"), std::string::npos);
}

TEST_F(NetSaveTest, LoginFailuresAreReportedToTheCaller)
{
    // Each kind of failure is tried with and without a failure handler. With one, the success
    // callback must stay silent; without one, it is called with an empty text so that the caller
    // does not wait for ever.
    for (const Reply reply : {Reply::Http500, Reply::Drop, Reply::Undecipherable})
    {
        m_Server.SetLoginReply(reply);
        std::optional<std::string> failure;
        m_SaveMgr.Login(
            "loginUserByOpenId", R"({"imei":"dev-1"})", [](const std::string&) { FAIL(); },
            [&](const std::string& error) { failure = error; });
        ASSERT_TRUE(PumpUntil([&] { return failure.has_value(); }));

        std::optional<std::string> reply2;
        m_SaveMgr.Login("loginUserByOpenId", R"({"imei":"dev-1"})",
                        [&](const std::string& text) { reply2 = text; });
        ASSERT_TRUE(PumpUntil([&] { return reply2.has_value(); }));
        EXPECT_EQ(*reply2, "") << "without a failure handler the callback hears of it";
    }
    // Unlike the failures above, a refusal comes back through the ordinary callback, so a caller
    // has to check that the text really yields login data.
    m_Server.SetLoginReply(Reply::Code400);
    std::optional<std::string> refused;
    m_SaveMgr.Login("loginUserByOpenId", R"({"imei":"dev-1"})",
                    [&](const std::string& text) { refused = text; });
    ASSERT_TRUE(PumpUntil([&] { return refused.has_value(); }));
    EXPECT_FALSE(LumoFrameWork::NetHelper::GetObject<LumoFrameWork::LoginData>(*refused));
}

TEST_F(NetSaveTest, APlayerIdThatIsNotSafeInAUrlIsNeverRequested)
{
    // Each id would change the request if it were pasted into the path: a question mark starts a
    // query, a hash cuts the rest off, and dots with slashes climb out of the folder. The space
    // and the non-ASCII characters are not allowed in a URL as they stand.
    for (const std::string guid : {"a b", "x?admin=1", "../../etc", "a#b", "勇者"})
    {
        UserMsg::Guid = guid;
        LogCapture log;
        std::optional<std::string> failure;
        m_SaveMgr.LoadAsync<NetCounter>(
            GameHelper::GetGetUrl(Kind::MapMgr), [](NetCounter&) { FAIL(); },
            [&](const std::string& error) { failure = error; });
        // Checked without pumping, as the refusal comes back inside the LoadAsync call.
        ASSERT_TRUE(failure) << guid;
        EXPECT_NE(failure->find("not safe in a URL"), std::string::npos);
    }
    EXPECT_EQ(m_Server.Loads(), 0);
}

TEST_F(NetSaveTest, NoCallbackRunsAfterTheBackendIsDisposed)
{
    bool called = false;
    m_SaveMgr.LoadAsync<NetCounter>(
        GameHelper::GetGetUrl(Kind::MapMgr), [&](NetCounter&) { called = true; },
        [&](const std::string&) { called = true; });
    // Disposes while the request is under way, before the client has been pumped.
    m_SaveMgr.Dispose();
    // Waits until the server has seen the request and the client has nothing pending, so a
    // callback that was still going to run would have done so by the check.
    ASSERT_TRUE(PumpUntil([&] { return m_Server.Loads() == 1 && m_Client.PendingCount() == 0; }));
    EXPECT_FALSE(called);
}

// Settings with one thing wrong, and the start of the message that must name it.
struct SettingsCase
{
    const char* name;
    const char* url;
    const char* key;
    const char* error;
};

class NetSaveSettingsTest : public testing::TestWithParam<SettingsCase>
{
};

TEST_P(NetSaveSettingsTest, NetSaveRefusesToStartWithoutUsableSettings)
{
    LogCapture log;
    engine::HttpClient client;
    // The client is never asked to send anything; unusable settings already stop Create, which
    // returns null after logging the reason.
    EXPECT_EQ(NetSave::Create({GetParam().url, GetParam().key}, client), nullptr);
    EXPECT_TRUE(log.HasError(std::string("NetSave: cannot start: ") + GetParam().error));
    // An empty key would be found in any text, so the case without a key looks for a fixed phrase
    // instead.
    EXPECT_FALSE(log.Contains(GetParam().key[0] != '\0' ? GetParam().key : "no key given"))
        << "never the key";
}

// The length is counted over the whole key including the colon: 4 + 1 + 11 gives the required 16
// bytes, and one digit less gives the 15 in the last message. The two address cases share one
// message, of which PlainHttp checks only the first half.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetSaveSettingsTest,
    testing::Values(SettingsCase{"NoUrl", "", "abcd:12345678901", "no save backend address"},
                    SettingsCase{"PlainHttp", "http://host/dt/game/v1/user/", "abcd:12345678901",
                                 "the save backend address must start with https://"},
                    SettingsCase{"NoTrailingSlash", "https://host/dt/game/v1/user", "abcd:12345678901",
                                 "the save backend address must start with https:// and end with /"},
                    SettingsCase{"NoKey", "https://host/dt/game/v1/user/", "", "no save backend key"},
                    SettingsCase{"ShortKey", "https://host/dt/game/v1/user/", "abcd:1234567890",
                                 "the save backend key must be 16 bytes, got 15"}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST(NetSaveSettingsReadTest, SettingsComeFromTheStoredSettings)
{
    testing_support::TempFolder dir;
    engine::StoredSettings settings;
    ASSERT_TRUE(settings.Open(dir / "settings.db"));
    // Problem returns an empty text for usable settings and otherwise the reason. An empty store
    // must give a reason, so a missing address or key is not filled in silently.
    EXPECT_FALSE(NetSave::Settings::Read(settings).Problem().empty()) << "no defaults";
    ASSERT_TRUE(settings.SetString(NetSave::Settings::UrlKey, "https://saves.example/dt/game/v1/user/"));
    ASSERT_TRUE(settings.SetString(NetSave::Settings::KeyKey, "abcd:12345678901"));
    // Read takes a snapshot, so the settings stored above need a new call to be seen.
    const NetSave::Settings read = NetSave::Settings::Read(settings);
    EXPECT_EQ(read.URL, "https://saves.example/dt/game/v1/user/");
    EXPECT_EQ(read.key, "abcd:12345678901");
    EXPECT_EQ(read.Problem(), "");
}

TEST(NetSaveSettingsReadTest, SaveMgrInitNetWithoutSettingsSelectsNoBackend)
{
    LogCapture log;
    SaveMgr saveMgr;
    // No settings are given here, so the backend cannot be created. Init reports that by its
    // result and leaves the backend pointer null, so a caller has to check the result before it
    // loads or saves.
    EXPECT_FALSE(saveMgr.Init(SaveType::Net));
    EXPECT_EQ(saveMgr.m_ISave, nullptr);
    EXPECT_TRUE(log.HasError("NetSave: cannot start"));
}

} // namespace
