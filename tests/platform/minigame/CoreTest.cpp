#include "MiniGameFixture.h"

#include "platform/minigame/Utils.h"

#include <nlohmann/json.hpp>

namespace
{

using Ferrant::Core;
using Ferrant::Information;
using minigame_test::MiniGameBackend;
using minigame_test::MiniGameFixture;
using minigame_test::RecordingTracker;
using Json = nlohmann::ordered_json;

TEST_F(MiniGameFixture, InitTakesTheHostsReportsTheChannelAndTheSystemWords)
{
    Set(sdk::StandInMiniGameHost::LaunchOptions,
        R"({"query":{"wnl_qqpd":"ch7","n":3},"scene":1089,"shareTicket":"t"})");
    Set(sdk::StandInMiniGameHost::InitCode, "7");
    // The host's code is returned as it is, and a code other than 0 does not keep the values below
    // from being filled in.
    EXPECT_EQ(InitSdk(), 7);
    EXPECT_EQ(Information::AppId, AppId);
    EXPECT_EQ(Information::AppKey, AppKey);
    // The channel is stored as key and value together, not as the bare value.
    EXPECT_EQ(Information::Channel, "wnl_qqpd=ch7");
    EXPECT_EQ(Information::LaunchOptions.scene, 1089);
    EXPECT_EQ(Information::LaunchOptions.query.count("n"), 0u) << "a value that is no string is skipped";
    EXPECT_EQ(Information::SystemInfo.platform, "windows");
    EXPECT_EQ(Information::SystemInfo.os, "Windows");
    EXPECT_EQ(Information::SystemInfo.os_version, "10");
    // Asserted rather than expected, because the next line dereferences it.
    ASSERT_TRUE(Information::SystemInfo.safeArea);
    EXPECT_EQ(Information::SystemInfo.safeArea->width, 720);
    EXPECT_EQ(Ferrant::IAP::IAPManager::OfferId, "offer-1");
    EXPECT_TRUE(Core::RunningPlatform);

    struct Case
    {
        const char* system;
        const char* os;
        const char* version;
    };
    // The first word gives the system and the second its version; further words are dropped, as
    // "beta" is here. For "Linux", which has no second word, both come out as unknown.
    const Case cases[] = {
        {"Android 10", "Android", "10"}, {"iOS 17.1 beta", "iOS", "17.1"}, {"Linux", "unknown", "unknown"}};
    for (const Case& c : cases)
    {
        // Only this one key is given, so init also has to cope with system information that lacks
        // all the others.
        Set(sdk::StandInMiniGameHost::SystemInfo, Json{{"system", c.system}}.dump());
        // A launch without the channel key keeps the channel.
        Set(sdk::StandInMiniGameHost::LaunchOptions, R"({"query":{}})");
        InitSdk();
        EXPECT_EQ(Information::SystemInfo.os, c.os) << c.system;
        EXPECT_EQ(Information::SystemInfo.os_version, c.version) << c.system;
        EXPECT_EQ(Information::Channel, "wnl_qqpd=ch7");
    }
}

TEST_F(MiniGameFixture, LoginBeforeInitFailsAndSendsNothing)
{
    const auto result = Await(Core::Login());
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.code, -1);
    EXPECT_EQ(result.message, Core::NotInitialised);
    // The refusal comes before any traffic, so the backend must have seen nothing.
    EXPECT_EQ(m_Backend.RequestCount(), 0u);
}

TEST_F(MiniGameFixture, LoginLooksUpTheOpenIdLogsInAndReports)
{
    // A login code the host hands over goes into the address encoded.
    Set(sdk::StandInMiniGameHost::LoginCode, "c0de a&b=c");
    Set(sdk::StandInMiniGameHost::LaunchOptions, R"({"query":{"wnl_qqpd":"ch7"},"scene":1001})");
    // Added before the login, so that the events the login sends are recorded.
    auto tracker = std::make_shared<RecordingTracker>();
    Ferrant::Analytics::AnalyticsManager::AddEventTracker(tracker);

    const Ferrant::LoginResult result = LogIn("tok-0123456789", "oOpen123");
    ASSERT_TRUE(result.success) << result.message;
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.message, "登录成功");
    EXPECT_EQ(result.data, "save-text");
    EXPECT_EQ(Information::OpenId, "oOpen123");
    EXPECT_EQ(Information::UID, "4242");
    EXPECT_EQ(Information::Nickname, "Nick");
    EXPECT_EQ(Information::Avatar, "https://h/1.png");

    const auto authorize = m_Backend.RequestsTo("/default/login/authorize");
    ASSERT_EQ(authorize.size(), 1u);
    EXPECT_EQ(authorize[0].method, "GET");
    // The backend sees the code whole after decoding. Sent unencoded, the "&" would have ended it
    // and made a parameter "b" of the rest, which the next check rules out.
    EXPECT_EQ(authorize[0].params.at("js_code"), "c0de a&b=c");
    EXPECT_EQ(authorize[0].params.count("b"), 0u);

    const auto login = m_Backend.RequestsTo("/default/login/reqLogin");
    ASSERT_EQ(login.size(), 1u);
    const Json body = Json::parse(login[0].body);
    std::vector<std::string> keys;
    // ordered_json keeps the keys as they were sent, so this compares their order as well as their
    // names.
    for (const auto& [key, value] : body.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"openid", "channel", "nickname", "headicon", "launchOption",
                                              "verify"}));
    EXPECT_EQ(body["openid"], "oOpen123");
    EXPECT_EQ(body["channel"], "wnl_qqpd=ch7");
    EXPECT_EQ(body["verify"], 1);
    // The launch options travel as JSON text inside the JSON body and so need a second parse.
    const Json launch = Json::parse(body["launchOption"].get<std::string>());
    EXPECT_EQ(launch["query"]["wnl_qqpd"], "ch7");
    EXPECT_EQ(launch["scene"], 1001);

    // Guards the indexes below; further calls after the fifth are allowed.
    ASSERT_GE(tracker->calls.size(), 5u);
    EXPECT_EQ(tracker->calls[0], "SetUserId 4242");
    EXPECT_EQ(tracker->calls[1], "Track login {}");
    EXPECT_EQ(tracker->calls[2], "TrackFirst register {}");
    // Only the start of the line is compared, because the value of last_login is different on each
    // run. The scene is written as a decimal number, 1001.0.
    EXPECT_EQ(tracker->calls[3].rfind(
                  "SetUserProperties {\"scene\":1001.0,\"channel\":\"wnl_qqpd=ch7\",\"last_login\":", 0),
              0u)
        << tracker->calls[3];
    EXPECT_EQ(tracker->calls[4].rfind("SetUserFirstProperties {\"register_scene\":1001.0,", 0), 0u)
        << tracker->calls[4];
}

TEST_F(MiniGameFixture, LoginFailuresAreResultsAndLeaveTheUserAsItWas)
{
    // A user from earlier, so that a failed login which writes any part of the reply shows up.
    Information::UID = "old";
    Information::Nickname = "old nick";
    struct Case
    {
        const char* name;
        std::function<void(MiniGameBackend&, MiniGameFixture&)> arrange;
        int code;
        const char* messageStart;
    };
    // A reply with code 0 but without the user is no login either.
    const auto noUser = [](const char* reply)
    {
        return [reply](MiniGameBackend& b, MiniGameFixture&)
        { b.SetReply("/default/login/reqLogin", 200, reply); };
    };
    // The message tells which step failed: the open id lookup has its own prefix, a reply without
    // a usable user gives NoLoginData, and other login replies come back as text. The code cannot
    // stand in for the success flag: with an empty login code the host itself reported ok, so the
    // failure carries code 0.
    const Case cases[] = {
        {"data missing", noUser(R"({"code":0,"msg":"ok"})"), -1, Core::NoLoginData},
        {"data null", noUser(R"({"code":0,"msg":"ok","data":null})"), -1, Core::NoLoginData},
        {"data a text", noUser(R"({"code":0,"msg":"ok","data":"{\"userId\":1}"})"), -1, Core::NoLoginData},
        {"data a list", noUser(R"({"code":0,"msg":"ok","data":[{"userId":1}]})"), -1, Core::NoLoginData},
        {"data without the user", noUser(R"({"code":0,"msg":"ok","data":{"nickname":"x"}})"), -1,
         Core::NoLoginData},
        {"user id a text", noUser(R"({"code":0,"msg":"ok","data":{"userId":"7","nickname":"x"}})"), -1,
         Core::NoLoginData},
        {"host fails",
         [](MiniGameBackend&, MiniGameFixture& f) { f.Set(sdk::StandInMiniGameHost::LoginFails, "1"); }, -1,
         "获取OpenId失败:login:fail"},
        {"empty code",
         [](MiniGameBackend&, MiniGameFixture& f) { f.Set(sdk::StandInMiniGameHost::LoginCode, ""); }, 0,
         "获取OpenId失败:login:ok"},
        {"no openid",
         [](MiniGameBackend& b, MiniGameFixture&)
         { b.SetReply("/default/login/authorize", 200, R"({"x":1})"); },
         -1, "获取OpenId失败:{\"x\":1}"},
        {"backend code",
         [](MiniGameBackend& b, MiniGameFixture&)
         { b.SetReply("/default/login/reqLogin", 200, R"({"code":5,"msg":"banned"})"); },
         -1, R"({"code":5,"msg":"banned"})"},
        {"empty body",
         [](MiniGameBackend& b, MiniGameFixture&) { b.SetReply("/default/login/reqLogin", 200, ""); }, -1,
         ""},
        {"malformed",
         [](MiniGameBackend& b, MiniGameFixture&)
         { b.SetReply("/default/login/reqLogin", 200, "{\"code\":0"); },
         -1, "{\"code\":0"},
    };
    for (const Case& c : cases)
    {
        // Every value a case may change is put back to a working one first, and arrange then
        // breaks a single step. Without this a case would inherit the failure of the one before
        // it.
        Set(sdk::StandInMiniGameHost::LoginFails, "0");
        Set(sdk::StandInMiniGameHost::LoginCode, "code");
        m_Backend.SetReply("/default/login/authorize", 200, R"({"openid":"oX"})");
        m_Backend.SetReply("/default/login/reqLogin", 200, R"({"code":0,"msg":"ok","data":{"userId":1}})");
        c.arrange(m_Backend, *this);
        InitSdk();
        const auto result = Await(Core::Login());
        EXPECT_FALSE(result.success) << c.name;
        EXPECT_EQ(result.code, c.code) << c.name;
        // Compares the start of the message only, so texts with more detail behind the prefix
        // still match.
        EXPECT_EQ(result.message.rfind(c.messageStart, 0), 0u) << c.name << ": " << result.message;
        // The case with an empty body expects no particular text, but still has to say something.
        EXPECT_FALSE(result.message.empty()) << c.name;
        EXPECT_EQ(Information::UID, "old") << c.name;
        EXPECT_EQ(Information::Nickname, "old nick") << c.name;
    }
}

TEST_F(MiniGameFixture, ALoginReplyWithUserIdZeroGivesUidZero)
{
    m_Backend.SetReply("/default/login/authorize", 200, R"({"openid":"oX"})");
    m_Backend.SetReply("/default/login/reqLogin", 200, R"({"code":0,"msg":"ok","data":{"userId":0}})");
    InitSdk();
    ASSERT_TRUE(Await(Core::Login()).success);
    // Zero is a valid user id: what counts is that the number is there, not that it differs from
    // zero.
    EXPECT_EQ(Information::UID, "0");
}

TEST_F(MiniGameFixture, SaveUserDataSendsTheUidAndTheText)
{
    // Before a login the id is empty.
    auto saved = Await(Core::SaveUserData("before"));
    EXPECT_TRUE(saved.success);
    EXPECT_EQ(saved.message, R"({"code":0,"msg":"ok","data":{}})");
    ASSERT_TRUE(LogIn().success);
    m_Backend.SetReply("/default/gameV2/reqSaveUser", 200, R"({"code":2,"msg":"full"})");
    saved = Await(Core::SaveUserData("he said \"hi\""));
    EXPECT_FALSE(saved.success);
    // The envelope's own code 2 is not handed on: a refused save gives -1, and the whole reply is
    // the message.
    EXPECT_EQ(saved.code, -1);
    EXPECT_EQ(saved.message, R"({"code":2,"msg":"full"})");

    const auto saves = m_Backend.RequestsTo("/default/gameV2/reqSaveUser");
    ASSERT_EQ(saves.size(), 2u);
    // Compared as text, which fixes the key order, the user id as a string and the escaping of
    // quotes.
    EXPECT_EQ(saves[0].body, R"({"userId":"","data":"before","dataQm":1})");
    EXPECT_EQ(saves[1].body, R"({"userId":"4242","data":"he said \"hi\"","dataQm":1})");
}

TEST_F(MiniGameFixture, ServerUuidIsTheBodyOnSuccessAndEmptyOtherwise)
{
    // The quote checks that the request body is built with proper escaping; it has to parse back
    // to the same id.
    Information::AppId = "wx\"quoted";
    m_Backend.SetReply("/game/wechat", 200, R"({"code":0,"data":"uuid-1"})");
    // The whole envelope is returned, not just its data field.
    EXPECT_EQ(Await(Ferrant::Utils::GetServerUUID()), R"({"code":0,"data":"uuid-1"})");
    const auto requests = m_Backend.RequestsTo("/game/wechat");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Json::parse(requests[0].body)["appid"], "wx\"quoted");

    // The body still says code 0, so it is the HTTP status that makes the result empty.
    m_Backend.SetReply("/game/wechat", 500, R"({"code":0})");
    EXPECT_EQ(Await(Ferrant::Utils::GetServerUUID()), "");
}

TEST_F(MiniGameFixture, ShareContentComesFromTheEnvelopesData)
{
    Information::AppId = AppId;
    // The data is a list, and each entry becomes one share content.
    m_Backend.SetReply(
        "/xyx/basic/reqFenxiang", 200,
        R"({"code":0,"msg":"ok","data":[{"shareid":3,"title":"T","imageurl":"https://i/1.png"}]})");
    const auto result = Await(Ferrant::Utils::GetShareContent());
    ASSERT_TRUE(result.success);
    ASSERT_EQ(result.contents.size(), 1u);
    EXPECT_EQ(result.contents[0].shareid, 3);
    EXPECT_EQ(result.contents[0].imageurl, "https://i/1.png");
    EXPECT_EQ(m_Backend.RequestsTo("/xyx/basic/reqFenxiang")[0].body,
              R"({"Appid":"wx-test-app","Type":"0"})");

    m_Backend.SetReply("/xyx/basic/reqFenxiang", 200, "not json");
    const auto failed = Await(Ferrant::Utils::GetShareContent());
    EXPECT_FALSE(failed.success);
    // A reply that cannot be read is handed back as the message, so the caller can see what came.
    EXPECT_EQ(failed.message, "not json");
}

} // namespace
