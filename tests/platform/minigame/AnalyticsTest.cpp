#include "MiniGameFixture.h"

#include "platform/minigame/DynamicDefaultPropertyGetter.h"
#include "platform/minigame/EventAnalyticsTracker.h"

#include "sdk/analytics/IEventAnalyticsSdk.h"

#include "support/LogCapture.h"

namespace
{

using Ferrant::Information;
using Ferrant::Analytics::AnalyticsManager;
using Ferrant::Analytics::Properties;
using minigame_test::MiniGameFixture;
using minigame_test::RecordingTracker;

// The event-analytics SDK as the tracker drives it, one line per call.
class RecordingEventSdk : public sdk::IEventAnalyticsSdk
{
public:
    explicit RecordingEventSdk(std::vector<std::string>& calls) : m_Calls(calls) {}
    void Init(const std::string& appId, const std::string& key) override
    {
        m_Calls.push_back("Init " + appId + " " + key);
    }
    void Login(const std::string& userId) override { m_Calls.push_back("Login " + userId); }
    void TimeEvent(const std::string& name) override { m_Calls.push_back("TimeEvent " + name); }
    void Track(const std::string& name, const Properties& p) override
    {
        m_Calls.push_back("Track " + name + " " + p.dump());
    }
    void TrackFirst(const std::string& name, const Properties& p) override
    {
        m_Calls.push_back("TrackFirst " + name + " " + p.dump());
    }
    void SetSuperProperties(const Properties& p) override
    {
        m_Calls.push_back("SetSuperProperties " + p.dump());
    }
    void UserSet(const Properties& p) override { m_Calls.push_back("UserSet " + p.dump()); }
    void UserSetOnce(const Properties& p) override { m_Calls.push_back("UserSetOnce " + p.dump()); }
    void UserAdd(const Properties& p) override { m_Calls.push_back("UserAdd " + p.dump()); }
    void EnableLog(bool enabled) override
    {
        m_Calls.push_back(std::string("EnableLog ") + (enabled ? "1" : "0"));
    }
    void EnableAutoTrack(int flags) override
    {
        m_Calls.push_back("EnableAutoTrack " + std::to_string(flags));
    }
    void CalibrateTime(std::int64_t ms) override { m_Calls.push_back("CalibrateTime " + std::to_string(ms)); }
    void TrackFirstWithCheckId(const std::string& name, const Properties& p,
                               const std::string& checkId) override
    {
        // Written with the same first word as TrackFirst; the check id at the end of the line
        // tells the two apart.
        m_Calls.push_back("TrackFirst " + name + " " + p.dump() + " " + checkId);
    }

private:
    // Refers to the test's own list, which therefore has to outlive the recorder.
    std::vector<std::string>& m_Calls;
};

TEST(MiniGameAnalytics, WithNoTrackerEveryCallDoesNothingAndTrackersShareOneEmptyMap)
{
    // The trackers are kept statically, so the test clears them on entry and again on exit.
    AnalyticsManager::Reset();
    AnalyticsManager::Track("x");
    AnalyticsManager::SetUserProperties({{"a", 1}});
    auto first = std::make_shared<RecordingTracker>();
    auto second = std::make_shared<RecordingTracker>();
    AnalyticsManager::AddEventTracker(first);
    AnalyticsManager::AddEventTracker(second);
    AnalyticsManager::Track("x");
    ASSERT_EQ(first->trackedMaps.size(), 1u);
    ASSERT_EQ(second->trackedMaps.size(), 1u);
    EXPECT_EQ(first->trackedMaps[0], second->trackedMaps[0]);
    // The call made before a tracker was added is not replayed: just one line is there. An event
    // without properties is recorded with an empty object.
    EXPECT_EQ(first->calls, (std::vector<std::string>{"Track x {}"}));
    AnalyticsManager::Reset();
}

TEST(MiniGameAnalytics, TheDynamicPropertyCountsCalls)
{
    DynamicDefaultPropertyGetter getter;
    // Asking for the properties raises the count, so two reads never give the same value.
    EXPECT_EQ(getter.GetDynamicDefaultProperties(), (Properties{{"event_count", 1}}));
    EXPECT_EQ(getter.GetDynamicDefaultProperties(), (Properties{{"event_count", 2}}));
    EXPECT_EQ(getter.GetDynamicDefaultProperties(), (Properties{{"event_count", 3}}));
}

TEST_F(MiniGameFixture, TheEventTrackerStartsTheSdkAndCountsFirstEventsPerUser)
{
    std::vector<std::string> calls;
    // Installed before the tracker starts, so that its first calls are already recorded.
    sdk::SdkRegistry::Install(std::make_unique<RecordingEventSdk>(calls));
    Set(sdk::StandInMiniGameHost::AppVersion, "1.2.3");
    Host();
    m_Backend.SetReply("/default/gm/getServerTime", 200, "1767225600123");
    // The app id and the key are static and are handed to Init, so they must be set before the
    // first SetUserId.
    EventAnalyticsTracker::AppId = "0123456789abcdef0123456789abcdef";
    EventAnalyticsTracker::EncryptPublicKey = "PEM";
    Information::UID = "4242";
    Information::SystemInfo.os = "Android";
    Information::SystemInfo.os_version = "10";
    Information::SystemInfo.model = "M";
    Information::SystemInfo.version = "8.0";

    auto tracker = std::make_shared<EventAnalyticsTracker>();
    tracker->SetUserId("4242");
    // No frame has run yet, so these calls are made within SetUserId itself. The switches, the
    // timer and the super properties come before Init, and Login follows it.
    EXPECT_EQ(
        calls,
        (std::vector<std::string>{
            "EnableLog 0", "EnableAutoTrack 35", "TimeEvent wxhide",
            R"(SetSuperProperties {"#os":"Android","#os_version":"10","#device_model":"M","wechat_version":"8.0","#app_version":"1.2.3"})",
            "Init 0123456789abcdef0123456789abcdef PEM", "Login 4242"}));
    // The clock is calibrated once the backend's reply has come in, which takes frames.
    ASSERT_TRUE(testing_support::PumpUntil([this] { m_App.RunFrames(1); },
                                           [&] { return calls.back() == "CalibrateTime 1767225600123"; },
                                           std::chrono::seconds(10)));

    // A second start does not track a hide twice.
    tracker->SetUserId("4242");
    // Cleared after the second start, so only the events below are compared.
    calls.clear();
    tracker->SetDynamicDefaultProperties(std::make_shared<DynamicDefaultPropertyGetter>());
    tracker->Track("e", {{"k", "v"}});
    tracker->TrackFirst("register", Properties::object());
    Host().RaiseHide();
    Host().RaiseShow();
    // The count goes ahead of the event's own properties: "e" takes 1 and "register" takes 2, with
    // the user id as its check id. One hide and show give one wxhide event, without a count, and
    // one new timer; a doubled subscription would give more lines.
    EXPECT_EQ(calls, (std::vector<std::string>{R"(Track e {"event_count":1,"k":"v"})",
                                               R"(TrackFirst register {"event_count":2} 4242)",
                                               "Track wxhide {}", "TimeEvent wxhide"}));
    // Takes the recorder out of the registry while the list it writes to still exists.
    sdk::SdkRegistry::Reset();
}

TEST_F(MiniGameFixture, AServerTimeThatIsNoNumberLeavesTheClock)
{
    std::vector<std::string> calls;
    sdk::SdkRegistry::Install(std::make_unique<RecordingEventSdk>(calls));
    Host();
    // Starts with digits on purpose: a parse that stopped at the first bad character would accept
    // it as 12.
    m_Backend.SetReply("/default/gm/getServerTime", 200, "12x");
    testing_support::LogCapture log;
    EventAnalyticsTracker tracker;
    tracker.SetUserId("1");
    // Waits for the log line with the reply, because without it the loop below would pass simply
    // by running too early.
    ASSERT_TRUE(testing_support::PumpUntil([this] { m_App.RunFrames(1); },
                                           [&] { return log.Contains("服务端时间戳:12x"); },
                                           std::chrono::seconds(10)));
    for (const std::string& call : calls)
        EXPECT_EQ(call.rfind("CalibrateTime", 0), std::string::npos) << call;
    sdk::SdkRegistry::Reset();
}

} // namespace
