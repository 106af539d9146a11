/*
 * Checks the backend client: which addresses it accepts, which headers it adds, how it signs, and
 * what counts as success. Requests go to a local test backend that records them, and can stall or
 * drop them, while the fixture runs frames until the answer is in. The client reads its address
 * and time-out from settings and its identity from the static Information, so each test sets these
 * before it sends. The token comes from the login reply and, once held, makes later requests to
 * the backend's own origin signed.
 */
#include "MiniGameFixture.h"

#include "platform/minigame/BackendAddress.h"
#include "platform/minigame/Utils.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "support/LogCapture.h"

#include <nlohmann/json.hpp>

namespace
{

using Ferrant::BackendAddress;
using Ferrant::HttpRestful;
using Ferrant::Information;
using minigame_test::MiniGameBackend;
using minigame_test::MiniGameFixture;

TEST(MiniGameBackendAddress, TakesAddressesApartAndComparesHostsWhole)
{
    const auto base = BackendAddress::Parse("https://api.backend.test/v1");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->host, "api.backend.test");
    // The address names no port, so the one that belongs to https is filled in.
    EXPECT_EQ(base->port, 443);
    EXPECT_EQ(base->rest, "/v1");

    struct Case
    {
        const char* url;
        bool parses;
        bool sameOrigin;
    };
    // Two addresses share an origin when scheme, host and port all match; path and query play no
    // part. Case is ignored and an explicit 443 equals the default, so the second entry matches. A
    // host that merely begins or ends with the base's name is another host. User information,
    // blanks, empty host labels, ports outside 1 to 65535 and schemes other than http and https do
    // not parse at all.
    const Case cases[] = {
        {"https://api.backend.test/default/login/reqLogin", true, true},
        {"HTTPS://API.Backend.Test:443/x?y=1", true, true},
        {"https://api.backend.test.evil.test/default", true, false},
        {"https://evil-api.backend.test/", true, false},
        {"https://xapi.backend.test/", true, false},
        {"https://api.backend.test:8443/", true, false},
        {"http://api.backend.test/", true, false},
        {"https://api.backend.test@evil.test/", false, false},
        {"https://user:pw@api.backend.test/", false, false},
        {"https://api.backend.test/a b", false, false},
        {"https://api..backend.test/", false, false},
        {"https:///path", false, false},
        {"https://api.backend.test:0/", false, false},
        {"https://api.backend.test:99999/", false, false},
        {"ftp://api.backend.test/", false, false},
        {"api.backend.test/default", false, false},
        {"https://api.backend.test\\@evil.test/", false, false},
    };
    for (const Case& c : cases)
    {
        const auto address = BackendAddress::Parse(c.url);
        EXPECT_EQ(address.has_value(), c.parses) << c.url;
        // An address that did not parse has no value to compare.
        if (address)
        {
            EXPECT_EQ(address->SameOrigin(*base), c.sameOrigin) << c.url;
        }
    }
}

TEST_F(MiniGameFixture, TheBackendAddressMustBeHttpsUnlessTheLoopbackTestSwitchIsOn)
{
    struct Case
    {
        const char* url;
        const char* loopbackSwitch;
        const char* expected; // "" refused
    };
    // An accepted address loses its final slash, so that paths starting with one can be appended.
    // The switch opens plain http for loopback hosts alone: api.backend.test stays refused with it
    // on, and so does a name that merely starts with 127.0.0.1. A query or user information is
    // refused even over https.
    const Case cases[] = {
        {"https://api.backend.test", "0", "https://api.backend.test"},
        {"https://api.backend.test/", "0", "https://api.backend.test"},
        {"https://api.backend.test/base/", "0", "https://api.backend.test/base"},
        {"http://api.backend.test", "0", ""},
        {"http://api.backend.test", "1", ""},
        {"http://127.0.0.1:8080", "0", ""},
        {"http://127.0.0.1:8080", "1", "http://127.0.0.1:8080"},
        {"http://localhost:8080", "1", "http://localhost:8080"},
        {"http://127.0.0.1.evil.test", "1", ""},
        {"https://api.backend.test/?x=1", "0", ""},
        {"https://u@api.backend.test/", "0", ""},
        {"", "1", ""},
    };
    for (const Case& c : cases)
    {
        // Both settings are written for each case, because they keep their values from the one
        // before.
        Set(MiniGameSettings::BackendUrl, c.url);
        Set(MiniGameSettings::AllowLoopbackHttp, c.loopbackSwitch);
        EXPECT_EQ(HttpRestful::BaseUrl(), c.expected) << c.url << " switch " << c.loopbackSwitch;
    }
}

TEST(MiniGameSignature, IsTheMd5OfTheSixTextsInLinguisticOrder)
{
    struct Case
    {
        const char* appId;
        const char* openId;
        const char* timestamp;
        const char* nonce;
        const char* appKey;
        const char* token;
        const char* sign;
    };
    // The order depends on the values and not on which field they belong to, so the fields are
    // given here in call order and sorted inside Sign. By code units, the capitals in Bapp and
    // Cnonce would come before aopen.
    const Case cases[] = {
        // 1767225600000 key9 n0nce oabc tok wx123
        {"wx123", "oabc", "1767225600000", "n0nce", "key9", "tok", "b5e8003f47f5bc22004531ca7641a2a9"},
        // Linguistic, not by code units: 100 aopen Bapp bkey Cnonce ctoken.
        {"Bapp", "aopen", "100", "Cnonce", "bkey", "ctoken", "9720c3d779b669a4011bf03d31da5b01"},
        {"", "", "", "", "", "", "d41d8cd98f00b204e9800998ecf8427e"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpRestful::Sign(c.appId, c.openId, c.timestamp, c.nonce, c.appKey, c.token), c.sign)
            << c.appId;
    // Text outside ASCII has to hash to a fixed value as well, so its encoding is part of the
    // contract.
    EXPECT_EQ(Ferrant::Utils::GetMD5Hash("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
}

TEST(MiniGameSignature, NoncesComeFromTheGeneratorAndDoNotRepeat)
{
    const std::string first = HttpRestful::MakeNonce();
    const std::string second = HttpRestful::MakeNonce();
    // A nonce is 32 lowercase hexadecimal digits.
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(first, second);
}

TEST_F(MiniGameFixture, UnsignedBeforeTheTokenThenSignedWithTheLoginReplysToken)
{
    int nonces = 0;
    // Replaces the random nonces with a counter, which makes the signed header predictable and
    // shows how many were drawn.
    HttpRestful::SetNonceSource([&nonces] { return "nonce-" + std::to_string(++nonces); });
    Information::AppId = AppId;
    Information::AppKey = AppKey;

    // Before any token: only the app id (and the content type).
    const auto before = Await(HttpRestful::PostAsync(HttpRestful::Url("/default/gameV2/reqSaveUser"), "{}"));
    EXPECT_TRUE(before.success);
    auto saves = m_Backend.RequestsTo("/default/gameV2/reqSaveUser");
    ASSERT_EQ(saves.size(), 1u);
    // The recorded header names are looked up in lower case.
    EXPECT_EQ(saves[0].headers["appid"], AppId);
    EXPECT_EQ(saves[0].headers["content-type"], "application/json;charset=utf-8");
    for (const char* absent : {"openid", "timestamp", "nonce", "sign"})
        EXPECT_EQ(saves[0].headers.count(absent), 0u) << absent;
    EXPECT_EQ(HttpRestful::Instance().requestTimes, 1);

    const Ferrant::LoginResult login = LogIn("token-abcdef-123456", "oPEN-id-987654321");
    ASSERT_TRUE(login.success) << login.message;
    EXPECT_EQ(Information::WenloToken, "token-abcdef-123456");
    // Only requests to the backend raise this count, and the login makes two of them: 1 + 2 = 3.
    EXPECT_EQ(HttpRestful::Instance().requestTimes, 3); // save, authorize, login
    // None of the requests so far was signed, the login included, so no nonce has been drawn.
    EXPECT_EQ(nonces, 0);

    // Read straight before the save, because the timestamp header and the signature are compared
    // with exactly this value.
    const std::int64_t now = engine::Clock::UtcMilliseconds();
    const auto saved = Await(Ferrant::Core::SaveUserData("text"));
    EXPECT_TRUE(saved.success) << saved.message;
    saves = m_Backend.RequestsTo("/default/gameV2/reqSaveUser");
    ASSERT_EQ(saves.size(), 2u);
    auto& headers = saves[1].headers;
    EXPECT_EQ(headers["appid"], AppId);
    EXPECT_EQ(headers["openid"], "oPEN-id-987654321");
    EXPECT_EQ(headers["timestamp"], std::to_string(now));
    EXPECT_EQ(headers["nonce"], "nonce-1");
    // Signed again from the values that were sent plus the app key and the token, the two parts
    // that are not among the headers checked here.
    EXPECT_EQ(headers["sign"], HttpRestful::Sign(AppId, "oPEN-id-987654321", std::to_string(now), "nonce-1",
                                                 AppKey, "token-abcdef-123456"));
    EXPECT_EQ(HttpRestful::Instance().requestTimes, 4);
    // The key only enters the signature.
    for (const auto& request : m_Backend.Requests())
    {
        // Looks through every request so far, unsigned and signed, for the key in the body or in a
        // header value.
        EXPECT_EQ(request.body.find(AppKey), std::string::npos);
        for (const auto& [name, value] : request.headers)
            EXPECT_EQ(value.find(AppKey), std::string::npos) << name;
    }
}

TEST_F(MiniGameFixture, ATokenOnAnyReplyButTheLoginsIsIgnored)
{
    MiniGameBackend::Reply reply;
    // The same header is taken over when it comes with a good login reply, so only the path
    // differs here.
    reply.headers["wnl_token"] = "sneaky";
    m_Backend.SetReply("/default/gameV2/reqSaveUser", reply);
    Await(Ferrant::Core::SaveUserData("x"));
    EXPECT_EQ(Information::WenloToken, "");

    // Nor from a login reply that is an error.
    reply.status = 500;
    // Now the path is the right one and the status is not, which shows that both conditions are
    // needed.
    m_Backend.SetReply("/default/login/reqLogin", reply);
    Await(HttpRestful::PostAsync(HttpRestful::Url(HttpRestful::LoginPath), "{}"));
    EXPECT_EQ(Information::WenloToken, "");
}

TEST_F(MiniGameFixture, AnotherOriginGetsNoIdentificationHeaders)
{
    Information::AppId = AppId;
    // With a token and an open id present, a request to the backend's own origin would be signed,
    // so the missing headers below are due to the origin alone.
    Information::WenloToken = "token";
    Information::OpenId = "open";
    // The same server under another host name is another origin.
    const auto reply = Await(HttpRestful::PostAsync(m_Backend.BaseUrl("localhost") + "/elsewhere", "{}"));
    EXPECT_TRUE(reply.success);
    const auto requests = m_Backend.RequestsTo("/elsewhere");
    ASSERT_EQ(requests.size(), 1u);
    for (const char* absent : {"appid", "openid", "timestamp", "nonce", "sign"})
        EXPECT_EQ(requests[0].headers.count(absent), 0u) << absent;
    // Requests to another origin are sent but not counted.
    EXPECT_EQ(HttpRestful::Instance().requestTimes, 0);
}

TEST_F(MiniGameFixture, APostSucceedsOnlyWithA2xxSuccessEnvelope)
{
    struct Case
    {
        int status;
        const char* body;
        bool success;
    };
    // The code has to be the number 0 in an object that parses to its end. The text "0" does not
    // count, nor does 0.5, which a cast to an integer would turn into 0. Key order and blanks make
    // no difference, and a good envelope does not make up for status 500.
    const Case cases[] = {
        {200, R"({"code":0,"msg":"ok","data":1})", true},
        {201, R"({"code":0})", true},
        {200, R"({"msg":"ok","code":0})", true},
        {200, R"({"code": 0, "msg":"blank after the colon"})", true},
        {200, R"({"code":1,"msg":"no"})", false},
        {200, R"({"code":"0"})", false},
        {200, R"({"code":0.5})", false},
        {200, R"({"msg":"no code"})", false},
        {200, R"([1,2])", false},
        {200, "", false},
        {200, "{\"code\":0,", false},
        {200, "<html>gateway</html>", false},
        {500, R"({"code":0})", false},
        {404, "", false},
    };
    for (const Case& c : cases)
    {
        m_Backend.SetReply("/verdict", c.status, c.body);
        const auto reply = Await(HttpRestful::PostAsync(HttpRestful::Url("/verdict"), "{}"));
        EXPECT_EQ(reply.success, c.success) << c.status << " " << c.body;
        if (*c.body)
        {
            // The body is handed back unchanged whether or not the post succeeded.
            EXPECT_EQ(reply.body, c.body);
        }
        else
        {
            EXPECT_FALSE(reply.body.empty()) << "a failure without a body says why";
        }
    }
}

TEST_F(MiniGameFixture, ADroppedConnectionAndATimeOutAreFailures)
{
    // The server closes the connection without an answer, so there is no status to judge; post and
    // get both have to report it.
    MiniGameBackend::Reply drop;
    drop.mode = MiniGameBackend::Mode::Drop;
    m_Backend.SetReply("/drop", drop);
    const auto dropped = Await(HttpRestful::PostAsync(HttpRestful::Url("/drop"), "{}"));
    EXPECT_FALSE(dropped.success);
    const auto droppedGet = Await(HttpRestful::GetAsync(HttpRestful::Url("/drop")));
    EXPECT_FALSE(droppedGet.success);

    // Set only now, so that the short limit applies to the stalled request alone.
    Set(MiniGameSettings::TimeoutSeconds, "0.3");
    MiniGameBackend::Reply stalled;
    stalled.mode = MiniGameBackend::Mode::Stalled;
    m_Backend.SetReply("/slow", stalled);
    const auto slow = Await(HttpRestful::PostAsync(HttpRestful::Url("/slow"), "{}"));
    EXPECT_FALSE(slow.success);
    EXPECT_FALSE(slow.body.empty());
    // Lets the held reply go once the client has already given up on it.
    m_Backend.Release();
}

// A time-out of 0 or less would let a request hang for ever: it is refused, once per value, and
// the default kept.
TEST_F(MiniGameFixture, ATimeOutSettingOfZeroOrLessKeepsTheDefault)
{
    // An empty setting counts as not set: it gives the default like the refused ones, but without
    // an error.
    const std::pair<const char*, double> cases[] = {
        {"0", MiniGameSettings::DefaultTimeoutSeconds},
        {"-5", MiniGameSettings::DefaultTimeoutSeconds},
        {"2.5", 2.5},
        {"", MiniGameSettings::DefaultTimeoutSeconds},
    };
    for (const auto& [setting, seconds] : cases)
    {
        // A new capture for each case, so the errors are counted per value.
        testing_support::LogCapture log;
        Set(MiniGameSettings::TimeoutSeconds, setting);
        EXPECT_EQ(HttpRestful::TimeoutSeconds(), seconds) << setting;
        // Read a second time to show that a refused value is not reported again.
        EXPECT_EQ(HttpRestful::TimeoutSeconds(), seconds) << setting;
        const bool refused = std::string(setting) == "0" || std::string(setting) == "-5";
        EXPECT_EQ(log.ErrorCount(), refused ? 1u : 0u) << setting;
        EXPECT_EQ(log.HasError(MiniGameSettings::TimeoutSeconds), refused) << setting;
    }
}

TEST_F(MiniGameFixture, ASlowAnswerWithinTheTimeOutStillSucceeds)
{
    MiniGameBackend::Reply stalled;
    stalled.mode = MiniGameBackend::Mode::Stalled;
    m_Backend.SetReply("/slow", stalled);
    const auto reply = HttpRestful::PostAsync(HttpRestful::Url("/slow"), "{}");
    // Waits until the backend holds the request, so the frames below run while the answer is
    // really outstanding.
    ASSERT_TRUE(testing_support::PumpUntil([this] { m_App.RunFrames(1); },
                                           [this] { return m_Backend.RequestsTo("/slow").size() == 1; },
                                           std::chrono::seconds(10)));
    m_App.RunFrames(10);
    // Still open after ten frames: a stalled answer is neither a failure nor a result before the
    // time-out.
    EXPECT_FALSE(reply.IsDone());
    m_Backend.Release();
    const auto answered = Await(reply);
    EXPECT_TRUE(answered.success) << answered.body;
}

TEST_F(MiniGameFixture, ARefusedAddressCallsBackFromALaterFrameAndSendsNothing)
{
    // The test backend speaks plain http on loopback, so with the switch off its address is
    // refused.
    Set(MiniGameSettings::AllowLoopbackHttp, "0");
    bool called = false;
    bool success = true;
    HttpRestful::Instance().Post(m_Backend.BaseUrl() + "/x", "{}",
                                 [&](bool ok, const std::string&)
                                 {
                                     called = true;
                                     success = ok;
                                 });
    // A caller can rely on the callback not running inside Post, even when the refusal is known at
    // once.
    EXPECT_FALSE(called);
    ASSERT_TRUE(m_App.RunUntil([&] { return called; }, 5));
    EXPECT_FALSE(success);
    EXPECT_EQ(m_Backend.RequestCount(), 0u);
}

TEST_F(MiniGameFixture, TheTokenAndTheOpenIdReachTheLogOnlyMasked)
{
    testing_support::LogCapture log;
    const std::string token = "secret-token-0123456789";
    const std::string openId = "oSecretOpenId-0123456789";
    ASSERT_TRUE(LogIn(token, openId).success);
    Await(Ferrant::Core::SaveUserData("x"));
    // An empty error reply is added so that the lines logged for a failure are searched too.
    m_Backend.SetReply("/default/gameV2/reqSaveUser", 500, "");
    Await(Ferrant::Core::SaveUserData("x"));
    // The first four characters must appear; otherwise a log that leaves the token out altogether
    // would pass without showing the mask.
    EXPECT_TRUE(log.Contains(token.substr(0, 4)));
    for (const auto& line : log.Lines())
    {
        EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(openId), std::string::npos) << line.text;
    }
}

TEST_F(MiniGameFixture, TheClientLivesOnItsObjectAndIsMadeAgainAfterItWent)
{
    HttpRestful& first = HttpRestful::Instance();
    EXPECT_EQ(first.GetGameObject()->Name(), HttpRestful::ObjectName);
    // Asking again gives the same client for as long as its object lives.
    EXPECT_EQ(&HttpRestful::Instance(), &first);
    // A request in flight when the object goes still calls back.
    bool called = false;
    first.Post(HttpRestful::Url("/x"), "{}", [&](bool, const std::string&) { called = true; });
    // Destroyed with the request still open; the frame after it lets the removal take place.
    engine::GameObject::Destroy(first.GetGameObject());
    m_App.RunFrames(1);
    EXPECT_TRUE(testing_support::PumpUntil([this] { m_App.RunFrames(1); }, [&] { return called; },
                                           std::chrono::seconds(10)));
    // The count belongs to the client, so a new one starts at 0 although a request was sent
    // before.
    EXPECT_EQ(HttpRestful::Instance().requestTimes, 0);
}

} // namespace

namespace
{

TEST_F(MiniGameFixture, OverHttpsTheClientNeedsNoTestSwitch)
{
    MiniGameBackend secure(MiniGameBackend::Transport::Https);
    // The server needs a certificate made on the spot; where that is not possible the test is
    // skipped and not failed.
    if (!secure.Started()) GTEST_SKIP() << "no certificate could be made (openssl command line)";
    Set(MiniGameSettings::BackendUrl, secure.BaseUrl("localhost"));
    Set(MiniGameSettings::AllowLoopbackHttp, "0");
    // The certificate is not known to the system, so the client is told which authority file to
    // accept. The client is shared, and the setting is undone before the checks below.
    engine::HttpClient::Main().SetCaFile(secure.CaFile());

    secure.SetReply("/default/login/authorize", 200, R"({"openid":"oSecure"})");
    // The token sits in the login reply's header, and the save that follows is signed with it.
    MiniGameBackend::Reply login;
    login.body = R"({"code":0,"msg":"ok","data":{"userId":7}})";
    login.headers["wnl_token"] = "secure-token";
    secure.SetReply("/default/login/reqLogin", login);
    InitSdk();
    const auto result = Await(Ferrant::Core::Login());
    const auto saved = Await(Ferrant::Core::SaveUserData("x"));
    engine::HttpClient::Main().SetCaFile("");

    EXPECT_TRUE(result.success) << result.message;
    EXPECT_TRUE(saved.success) << saved.message;
    const auto saves = secure.RequestsTo("/default/gameV2/reqSaveUser");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].headers.at("openid"), "oSecure");
    EXPECT_EQ(saves[0].headers.at("sign").size(), 32u);
    // The fixture's own plain backend must have seen nothing, which shows that the changed address
    // was used throughout.
    EXPECT_EQ(m_Backend.RequestCount(), 0u);
}

} // namespace
