#include "MiniGameFixture.h"

#include "platform/minigame/AdTracking.h"
#include "platform/minigame/WeChatRewardedVideoAd.h"

#include <nlohmann/json.hpp>

namespace
{

using Ferrant::AdTracking;
using Ferrant::Information;
using Ferrant::Ad::AdManager;
using Ferrant::Ad::RewardedVideoAd;
using minigame_test::MiniGameBackend;
using minigame_test::MiniGameFixture;
using minigame_test::RecordingTracker;
using Json = nlohmann::ordered_json;

TEST_F(MiniGameFixture, ARewardedVideoReportsHowItEnded)
{
    Host();
    auto tracker = std::make_shared<RecordingTracker>();
    Ferrant::Analytics::AnalyticsManager::AddEventTracker(tracker);
    auto ad = std::make_shared<WeChatRewardedVideoAd>("unit-1");
    AdManager::SetRewardedVideoAd(ad);
    RewardedVideoAd::ShowOption option;
    option.page = "shop";
    option.tag = "gems";
    // The page and tag of the show option are expected on every event, in this order, since the
    // recorded lines are compared as text.
    const std::string props = R"({"video_ad_page":"shop","video_ad_tag":"gems"})";

    struct Case
    {
        const char* result;
        bool played;
        bool gotReward;
        int code;
        std::vector<std::string> events;
    };
    // Played and rewarded are separate: "closed" counts as played and still tracks VideoAdSuccess,
    // but gives no reward. "fail" carries the host's code 1004 through and tracks no success.
    const Case cases[] = {
        {"ended", true, true, 0, {"TryPlayVideoAd", "VideoAdSuccess", "VideoAdEnded"}},
        {"closed", true, false, 0, {"TryPlayVideoAd", "VideoAdSuccess", "VideoAdClosed"}},
        {"fail", false, false, 1004, {"TryPlayVideoAd", "VideoAdFailed"}},
    };
    for (const Case& c : cases)
    {
        // One tracker serves all the cases, so its lines are dropped before each show.
        tracker->calls.clear();
        Set(sdk::StandInMiniGameHost::AdResult, c.result);
        const auto shown = Await(AdManager::showRewardedVideoAd(option));
        EXPECT_EQ(shown.played, c.played) << c.result;
        EXPECT_EQ(shown.gotReward, c.gotReward) << c.result;
        EXPECT_EQ(shown.code, c.code) << c.result;
        std::vector<std::string> expected;
        for (const std::string& event : c.events)
            expected.push_back("Track " + event + " " + props);
        // Whole lists are compared, so an extra, missing or reordered event fails the case.
        EXPECT_EQ(tracker->calls, expected) << c.result;
        EXPECT_FALSE(ad->closeAction) << c.result;
    }
}

TEST_F(MiniGameFixture, ASecondShowWhileOneIsOpenAnswersAtOnceAndTheFirstStillCompletes)
{
    Host();
    WeChatRewardedVideoAd ad("unit-1");
    const auto first = ad.show({});
    const auto second = ad.show({});
    // No frame has run since the call, so the second answer cannot have come from the host.
    ASSERT_TRUE(second.IsDone());
    EXPECT_FALSE(second.Result().played);
    EXPECT_EQ(second.Result().message, WeChatRewardedVideoAd::AlreadyShowing);
    EXPECT_TRUE(Await(first).gotReward);
}

TEST_F(MiniGameFixture, WithoutAnAdInstanceTheShowAnswersAtOnce)
{
    // No ad is set in this test, so the answer must come from AdManager itself.
    const auto shown = AdManager::showRewardedVideoAd({});
    ASSERT_TRUE(shown.IsDone());
    EXPECT_FALSE(shown.Result().played);
    EXPECT_EQ(shown.Result().code, -1);
    EXPECT_EQ(shown.Result().message, AdManager::NoInstance);
}

TEST_F(MiniGameFixture, AConversionReportFollowsTheEnvelopesCode)
{
    Information::UID = "4242";
    Information::LaunchOptions.query = {{"wnl_qqpd", "ch7"}, {"gdt_vid", "v\"1"}};
    struct Case
    {
        int status;
        const char* body;
        bool success;
        int code;
    };
    // Only a readable envelope with code 0 is a success. A readable code is handed on, as with 3,
    // while an empty body, cut-off JSON or a missing code gives -1.
    const Case cases[] = {
        {200, R"({"code":0,"msg":"ok","data":1})", true, 0},
        {200, R"({"code":3,"msg":"dup","data":0})", false, 3},
        {200, "", false, -1},
        {200, "{\"code\":0", false, -1},
        {200, R"({"msg":"no code"})", false, -1},
    };
    for (const Case& c : cases)
    {
        m_Backend.SetReply(AdTracking::ReportPath, c.status, c.body);
        const auto result = Await(AdTracking::ReportAction(AdTracking::Action::Register));
        EXPECT_EQ(result.success, c.success) << c.body;
        EXPECT_EQ(result.code, c.code) << c.body;
    }
    // Each case sends the same report, so the first request stands for them all. ordered_json
    // compares keys in order, so the query has to arrive sorted by key, and the quote in the value
    // has to survive escaping.
    const Json body = Json::parse(m_Backend.RequestsTo(AdTracking::ReportPath)[0].body);
    EXPECT_EQ(
        body,
        (Json{{"uid", "4242"}, {"event_type", 1}, {"query", {{"gdt_vid", "v\"1"}, {"wnl_qqpd", "ch7"}}}}));

    MiniGameBackend::Reply stalled;
    stalled.mode = MiniGameBackend::Mode::Stalled;
    m_Backend.SetReply(AdTracking::ReportPath, stalled);
    // Set before the report is sent, to keep the wait for the stalled reply short.
    Set(MiniGameSettings::TimeoutSeconds, "0.3");
    const auto timedOut = Await(AdTracking::ReportAction(AdTracking::Action::KeyAction));
    EXPECT_FALSE(timedOut.success);
    EXPECT_EQ(timedOut.code, -1);
    m_Backend.Release();
}

} // namespace
