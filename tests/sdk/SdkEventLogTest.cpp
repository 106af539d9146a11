#include "sdk/SdkEventLog.h"
#include "sdk/SdkSettings.h"
#include "sdk/analytics/StandInAppAnalytics.h"
#include "sdk/analytics/StandInAttribution.h"
#include "sdk/analytics/StandInEventAnalytics.h"

#include "engine/net/Crypto.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/StoredSettings.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using sdk::SdkSettings;

class SdkEventLogTest : public ::testing::Test
{
protected:
    // A fatal failure here makes the framework skip the test body, so no test runs on settings
    // that did not open.
    void SetUp() override { ASSERT_TRUE(m_Settings.Open(m_App.DataDir() / "sdk.db")); }

    // Every line of the file, each parsed; a line that is no JSON object fails the test.
    std::vector<nlohmann::json> Lines() const
    {
        // The file is opened anew on each call, so the result is what has been written up to now.
        // A file that does not exist gives an empty list.
        std::vector<nlohmann::json> lines;
        std::ifstream in(m_Log.File());
        std::string line;
        while (std::getline(in, line))
        {
            // With exceptions turned off, bad text yields a discarded value that is no object. The
            // check below then fails with the offending line, yet the value is still pushed, so
            // the list keeps one entry per line and indexes stay in step.
            const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
            EXPECT_TRUE(json.is_object()) << line;
            lines.push_back(json);
        }
        return lines;
    }

    // Returns the raw text, so a search finds a string in whatever field or key it ended up in.
    std::string FileText() const
    {
        std::ifstream in(m_Log.File());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    testing_support::HeadlessApp m_App;
    engine::StoredSettings m_Settings;
    // Must stay below m_App: members are built in declaration order and this initialiser already
    // asks m_App for its directory.
    sdk::SdkEventLog m_Log{m_App.DataDir()};
};

TEST_F(SdkEventLogTest, EventsAreAppendedInOrderOneJsonObjectPerLine)
{
    EXPECT_EQ(m_Log.File(), m_App.DataDir() / "sdk_events.jsonl");
    ASSERT_TRUE(m_Log.Append("app_analytics", "game_start", {{"点击游戏开始", 1}}));
    // The clock moves only when told to, so the two time stamps must differ by exactly 2.0 s,
    // which is 2000 in the file's milliseconds.
    m_App.Clock().AdvanceSeconds(2.0);
    // An explicit empty object, since the check below wants parameters to be an object even when
    // there is nothing to report.
    ASSERT_TRUE(m_Log.Append("attribution", "connect", nlohmann::ordered_json::object()));
    // A text that is no valid UTF-8 still gives a valid line.
    ASSERT_TRUE(m_Log.Append("event_analytics", "bad\xff", {{"text", "a\"b\nc"}}));

    const auto lines = Lines();
    // Fatal, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["source"], "app_analytics");
    EXPECT_EQ(lines[0]["event"], "game_start");
    EXPECT_EQ(lines[0]["parameters"]["点击游戏开始"], 1);
    EXPECT_EQ(lines[0]["time"], 1767225600000LL) << "the game's clock";
    EXPECT_EQ(lines[1]["event"], "connect");
    EXPECT_EQ(lines[1]["time"].get<std::int64_t>() - lines[0]["time"].get<std::int64_t>(), 2000);
    EXPECT_TRUE(lines[1]["parameters"].is_object());
    // The quote and the line break come back unchanged only if they were escaped. A raw line break
    // would have split this record into two lines that do not parse.
    EXPECT_EQ(lines[2]["parameters"]["text"], "a\"b\nc");
}

TEST_F(SdkEventLogTest, AFailedWriteIsLoggedNotThrown)
{
    std::filesystem::create_directory(m_Log.File()); // a folder where the file should be
    testing_support::LogCapture log;
    // Starts as true, so the check for false also proves that the call returned and assigned its
    // result.
    bool written = true;
    EXPECT_NO_THROW(written = m_Log.Append("app_analytics", "entered_game", {{"进入游戏页面", 1}}));
    EXPECT_FALSE(written);
    EXPECT_EQ(m_Log.FailedWrites(), 1u);
    EXPECT_TRUE(log.HasError("SdkEventLog.Append: could not write event \"entered_game\""));

    // The analytics stand-in on a broken file goes on as well.
    sdk::StandInAppAnalytics analytics(m_Log, m_Settings);
    EXPECT_NO_THROW(analytics.LogEvent("finish_loading", sdk::AnalyticsParameter{"加载游戏资源完成", 1}));
    EXPECT_EQ(m_Log.FailedWrites(), 2u);
}

TEST_F(SdkEventLogTest, AppAnalyticsWritesEachParameterTypeUnderItsName)
{
    sdk::StandInAppAnalytics analytics(m_Log, m_Settings);
    analytics.LogEvent("plain");
    analytics.LogEvent("text", sdk::AnalyticsParameter{"p", std::string("v")});
    analytics.LogEvent("double", sdk::AnalyticsParameter{"p", 2.5});
    // 2 to the power 40 does not fit in 32 bits, so a value narrowed on its way to the file would
    // be noticed.
    analytics.LogEvent("long", sdk::AnalyticsParameter{"p", std::int64_t{1} << 40});
    analytics.LogEvent("rwd_given_success", sdk::AnalyticsParameter{"激励视屏发放奖励", 1});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    // An event logged without a parameter still has its line, with nothing under parameters.
    EXPECT_TRUE(lines[0]["parameters"].empty());
    EXPECT_EQ(lines[1]["parameters"]["p"], "v");
    EXPECT_EQ(lines[2]["parameters"]["p"], 2.5);
    EXPECT_EQ(lines[3]["parameters"]["p"], std::int64_t{1} << 40);
    EXPECT_EQ(lines[4]["event"], "rwd_given_success");
    EXPECT_EQ(lines[4]["parameters"]["激励视屏发放奖励"], 1);
}

TEST_F(SdkEventLogTest, TheDeviceIdAndTheKeysNeverAppearInFull)
{
    const std::string deviceId = engine::DeviceId::Get(m_App.DataDir());
    testing_support::LogCapture log;
    sdk::StandInAppAnalytics analytics(m_Log, m_Settings);
    analytics.SetUserId(deviceId);
    sdk::StandInAttribution attribution(m_Log);
    attribution.GetInstance(SdkSettings::DefaultAttributionApiKey);
    attribution.Connect();
    sdk::StandInEventAnalytics events(m_Log);
    events.Init("app", "public-key-0123456789");
    events.Login(deviceId);

    const std::string text = FileText();
    EXPECT_EQ(text.find(deviceId), std::string::npos);
    EXPECT_EQ(text.find(SdkSettings::DefaultAttributionApiKey), std::string::npos);
    EXPECT_EQ(text.find("public-key-0123456789"), std::string::npos);
    // Keeps the searches above honest: they would all pass on an empty file. The first four
    // characters must be there, which is the form SdkSettings::Masked gives.
    EXPECT_NE(text.find(deviceId.substr(0, 4)), std::string::npos) << "a masked form remains";
    // The id must stay out of the program's log as well as out of the event file.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find(deviceId), std::string::npos) << line.text;
}

TEST_F(SdkEventLogTest, DependencyCheckAnswersItsSettingFromTheFrameLoop)
{
    sdk::StandInAppAnalytics analytics(m_Log, m_Settings);
    std::vector<int> answers;
    analytics.CheckAndFixDependencies([&](int status) { answers.push_back(status); });
    // No frame has run yet, so the callback must still be waiting and there is no default app.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(analytics.DefaultApp(), nullptr);
    m_App.RunFrames(1);
    // With no status set the answer is 0, and that answer brings the default app into being.
    EXPECT_NE(analytics.DefaultApp(), nullptr);
    ASSERT_TRUE(m_Settings.SetString(SdkSettings::AnalyticsDependencyStatus, "2"));
    analytics.CheckAndFixDependencies([&](int status) { answers.push_back(status); });
    m_App.RunFrames(1);
    // Both answers in order. The second one, 2, also takes the default app away again, so a
    // non-zero status is not just ignored after an earlier success.
    EXPECT_EQ(answers, (std::vector<int>{0, 2}));
    EXPECT_EQ(analytics.DefaultApp(), nullptr);

    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.SetUserProperty(sdk::IAppAnalyticsSdk::UserPropertySignUpMethod, "Google");
    analytics.SetSessionTimeoutDuration(30 * 60 * 1000);
    EXPECT_TRUE(analytics.CollectionEnabled());
    EXPECT_EQ(analytics.SessionTimeoutMilliseconds(), 1800000);
    const auto lines = Lines();
    // One line for each of the three setters, with the user property in the middle. The two
    // dependency checks left no line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["parameters"]["sign_up_method"], "Google");
}

TEST_F(SdkEventLogTest, AttributionReportsConnectsAndTransactions)
{
    sdk::StandInAttribution attribution(m_Log);
    attribution.GetInstance(SdkSettings::DefaultAttributionApiKey);
    attribution.SetAppStoreType(sdk::AppStoreType::GooglePlay);
    attribution.Connect();
    attribution.TrackTransaction({"gift_1", "USD", 1, 4.99, "", "{receipt}", "sig"});
    const auto lines = Lines();
    // Four calls but two lines: choosing the instance and the store type writes nothing by itself,
    // and the store type travels with the connect event.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "connect");
    EXPECT_EQ(lines[0]["parameters"]["store"], "google_play");
    EXPECT_EQ(lines[1]["source"], "attribution");
    EXPECT_EQ(lines[1]["parameters"]["product_id"], "gift_1");
    EXPECT_EQ(lines[1]["parameters"]["quantity"], 1);
    EXPECT_EQ(lines[1]["parameters"]["unit_price"], 4.99);
    EXPECT_EQ(lines[1]["parameters"]["transaction_id"], "");
    EXPECT_EQ(attribution.Connects(), 1);
}

// What proves a purchase never reaches the file: the receipt and signature only as digests.
TEST_F(SdkEventLogTest, AttributionKeepsOnlyDigestsOfReceiptsAndSignatures)
{
    sdk::StandInAttribution attribution(m_Log);
    // The fields go in by position: product, currency, quantity, unit price, transaction id,
    // receipt, signature. No GetInstance or Connect is needed before a transaction is written.
    attribution.TrackTransaction({"gift_1", "USD", 1, 4.99, "tx-1", "{receipt-text}", "signature-text"});
    attribution.TrackTransaction({"gift_2", "USD", 1, 0.99, "", "{receipt-2}", ""});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json& first = lines[0]["parameters"];
    // The digest is computed again from the plain text, so a receipt at hand can still be matched
    // to its line in the file.
    EXPECT_EQ(first["receipt_sha256"], engine::Crypto::Sha256Hex(engine::Crypto::ToBytes("{receipt-text}")));
    EXPECT_EQ(first["signature_sha256"],
              engine::Crypto::Sha256Hex(engine::Crypto::ToBytes("signature-text")));
    // Asked through contains() because operator[] on a const JSON value must not be used with a
    // missing key.
    EXPECT_FALSE(first.contains("receipt"));
    EXPECT_FALSE(first.contains("signature"));
    EXPECT_EQ(lines[1]["parameters"]["signature_sha256"], "");

    const std::string text = FileText();
    // The braces are left out of the search words, so the text would be found even if it were
    // wrapped or embedded in another value.
    for (const char* secret : {"receipt-text", "signature-text", "receipt-2"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

TEST_F(SdkEventLogTest, EventAnalyticsAddsSuperPropertiesDurationsAndFirstEventsOnce)
{
    sdk::StandInEventAnalytics events(m_Log);
    // Super properties are set once and merged into later events: the level event below carries
    // channel next to its own id.
    events.SetSuperProperties({{"channel", "test"}});
    // Starts a timer under the event's name. The next Track of that name reports the time since
    // then in seconds, here 3.0 from the clock step.
    events.TimeEvent("level");
    m_App.Clock().AdvanceSeconds(3.0);
    events.Track("level", {{"id", 7}});
    events.TrackFirst("register", nlohmann::ordered_json::object());
    events.TrackFirst("register", nlohmann::ordered_json::object());
    const auto lines = Lines();
    // One level line and one register line: the second TrackFirst of the same name wrote nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["parameters"]["channel"], "test");
    EXPECT_EQ(lines[0]["parameters"]["id"], 7);
    EXPECT_DOUBLE_EQ(lines[0]["parameters"]["#duration"].get<double>(), 3.0);
    EXPECT_EQ(lines[1]["event"], "register");
}

TEST(SdkSettingsTest, NumbersFallBackOnBadTextAndSecretsAreMasked)
{
    testing_support::HeadlessApp app;
    engine::StoredSettings settings;
    ASSERT_TRUE(settings.Open(app.DataDir() / "sdk.db"));
    // Nothing is stored yet, so the fallback passed in comes back.
    EXPECT_DOUBLE_EQ(SdkSettings::Number(settings, SdkSettings::AdLengthSeconds, 5.0), 5.0);
    ASSERT_TRUE(settings.SetString(SdkSettings::AdLengthSeconds, "2.5"));
    EXPECT_DOUBLE_EQ(SdkSettings::Number(settings, SdkSettings::AdLengthSeconds, 5.0), 2.5);
    testing_support::LogCapture log;
    // These fail in different ways: no number at all, a number with text after it, and two words
    // that C number parsing accepts but that are not finite. Each must give the fallback 5.0 and
    // not the 2.5 stored before.
    for (const char* bad : {"long", "3s", "nan", "inf"})
    {
        ASSERT_TRUE(settings.SetString(SdkSettings::AdLengthSeconds, bad));
        EXPECT_DOUBLE_EQ(SdkSettings::Number(settings, SdkSettings::AdLengthSeconds, 5.0), 5.0) << bad;
    }
    EXPECT_TRUE(log.HasError("SdkSettings.Number: setting sdk.ads.length_seconds is no number"));
    // Four characters and the length are shown. A text of three would be given away whole by that,
    // so only its length remains.
    EXPECT_EQ(SdkSettings::Masked("0123456789abcdef"), "0123... (16 characters)");
    EXPECT_EQ(SdkSettings::Masked("abc"), "(3 characters)");
    // Only the lengths are compared, which catches a key cut short without repeating it here.
    EXPECT_EQ(std::string(SdkSettings::DefaultAdSdkKeyAndroid).size(), 86u);
    EXPECT_EQ(std::string(SdkSettings::DefaultAttributionApiKey).size(), 32u);
}

} // namespace
