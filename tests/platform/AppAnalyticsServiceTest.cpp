/*
 * Checks AppAnalyticsService from its dependency check to its set-up and its single events,
 * against whichever analytics SDK the registry holds. A test starts the SDKs through the fixture,
 * calls a fresh service, and reads the outcome from the task, the captured log or the recorded
 * events. Two tests install their own SDK first, and do so before StartSdks, to control the thread
 * or the failure of the check. An answer from the SDK needs the frame loop to run before the task
 * is done, so frames are run between Init and the checks on its result.
 */
#include "FacadeFixture.h"

#include "platform/AppAnalyticsService.h"
#include "platform/MainThreadQueue.h"

#include "sdk/SdkSettings.h"
#include "sdk/analytics/StandInAppAnalytics.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace
{

using facade_testing::FacadeFixture;

// An analytics SDK whose dependency check answers on a thread of its own, as a real one may;
// it records the thread each call came on.
class WorkerThreadAnalytics final : public sdk::IAppAnalyticsSdk
{
public:
    // Status 0 also makes DefaultApp hand out an app. With throws set, the status is not reached
    // at all.
    explicit WorkerThreadAnalytics(int status, bool throws = false) : m_Status(status), m_Throws(throws) {}

    void CheckAndFixDependencies(engine::Action<int> onDone) override
    {
        // Thrown on the caller's thread before a worker exists, so onDone is not called and
        // answerThread keeps its empty id.
        if (m_Throws) throw std::runtime_error("dependency check unavailable");
        // The lambda holds its own copy of onDone, while this stays valid because the join below
        // keeps the call from returning first.
        std::thread worker(
            [this, onDone]
            {
                answerThread = std::this_thread::get_id();
                onDone(m_Status);
            });
        // Joining makes the check synchronous: once the call returns, onDone has finished and the
        // test can read answerThread without a lock.
        worker.join();
    }
    const sdk::AnalyticsApp* DefaultApp() const override
    {
        defaultAppThread = std::this_thread::get_id();
        // The app lives inside the SDK object, so the pointer is good only as long as that object.
        // A status other than 0 gives null.
        return m_Status == 0 ? &m_App : nullptr;
    }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserId(const std::string& userId) override
    {
        this->userId = userId;
        setUserIdThread = std::this_thread::get_id();
    }
    void SetSessionTimeoutDuration(std::int64_t) override {}
    void LogEvent(const std::string&, const std::optional<sdk::AnalyticsParameter>&) override {}

    std::thread::id answerThread;
    // Mutable because DefaultApp is const yet has to note its caller's thread.
    mutable std::thread::id defaultAppThread;
    std::thread::id setUserIdThread;
    std::string userId;

private:
    int m_Status;
    bool m_Throws;
    sdk::AnalyticsApp m_App{"worker-app"};
};

class AppAnalyticsServiceTest : public FacadeFixture
{
protected:
    sdk::StandInAppAnalytics& StandIn()
    {
        return dynamic_cast<sdk::StandInAppAnalytics&>(sdk::SdkRegistry::AppAnalytics());
    }
};

TEST_F(AppAnalyticsServiceTest, AnAvailableDependencyKeepsTheAppAndAnswersTrue)
{
    StartSdks();
    AppAnalyticsService service;
    testing_support::LogCapture log;
    const engine::Task<bool> init = service.Init();
    EXPECT_FALSE(init.IsDone()); // the SDK answers from the frame loop
    ASSERT_TRUE(m_App.RunUntil([&] { return init.IsDone(); }));
    EXPECT_TRUE(init.Result());
    ASSERT_TRUE(service.App().has_value());
    EXPECT_EQ(service.App()->name, "[DEFAULT]");
    // A successful Init leaves this false; it is SetupAnalytics that turns it true, as the set-up
    // test below shows.
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_TRUE(log.Contains("Check And Fix Dependencies Success!"));
}

TEST_F(AppAnalyticsServiceTest, AnyOtherStatusIsLoggedAndAnswersFalse)
{
    for (const int status : {1, 2, -1})
    {
        SCOPED_TRACE(status);
        // The setting holds text, so -1 is stored as "-1", and it is written before StartSdks in
        // each round.
        ASSERT_TRUE(
            Settings().SetString(sdk::SdkSettings::AnalyticsDependencyStatus, std::to_string(status)));
        StartSdks();
        AppAnalyticsService service;
        testing_support::LogCapture log;
        const engine::Task<bool> init = service.Init();
        ASSERT_TRUE(m_App.RunUntil([&] { return init.IsDone(); }));
        EXPECT_FALSE(init.Result());
        EXPECT_FALSE(service.App().has_value());
        EXPECT_TRUE(log.HasError(
            "AppAnalyticsService.OnDependencyChecked: could not resolve all dependencies, status " +
            std::to_string(status)));
        // Ends the round by clearing the registry, so that the next status goes through a whole
        // start of its own.
        sdk::SdkRegistry::Reset();
    }
}

TEST_F(AppAnalyticsServiceTest, AnAnswerFromAnotherThreadIsHandledOnTheMainThread)
{
    auto sdkOwned = std::make_unique<WorkerThreadAnalytics>(0);
    // Taken before the move: the registry then owns the object, but its address does not change,
    // so the reference stays usable.
    WorkerThreadAnalytics& worker = *sdkOwned;
    sdk::SdkRegistry::Install(std::move(sdkOwned));
    StartSdks();
    AppAnalyticsService service;
    const std::thread::id mainThread = std::this_thread::get_id();

    const engine::Task<bool> init = service.Init();
    // A default thread id stands for no thread. Without this check the comparison with the main
    // thread would pass even if the worker had never run.
    ASSERT_NE(worker.answerThread, std::thread::id());
    EXPECT_NE(worker.answerThread, mainThread);
    // Nothing of the answer ran on the worker: it waits for the main thread.
    EXPECT_FALSE(init.IsDone());
    EXPECT_FALSE(service.App().has_value());
    // The worker has already returned, so the one waiting entry is its answer, posted but not yet
    // handled.
    EXPECT_EQ(MainThreadQueue::Pending(), 1u);

    std::thread::id continuationThread;
    // Attached while the task is still pending. The id starts empty, so its later match with the
    // main thread also proves that the continuation ran.
    init.OnCompleted([&] { continuationThread = std::this_thread::get_id(); });
    m_App.RunFrames(1);
    ASSERT_TRUE(init.IsDone());
    EXPECT_TRUE(init.Result());
    // The status came on the worker, but the service asks for the app only once it is back on the
    // main thread.
    EXPECT_EQ(worker.defaultAppThread, mainThread);
    EXPECT_EQ(continuationThread, mainThread);
    ASSERT_TRUE(service.App().has_value());
    EXPECT_EQ(service.App()->name, "worker-app");
}

TEST_F(AppAnalyticsServiceTest, ACheckThatCannotStartFaultsInit)
{
    sdk::SdkRegistry::Install(std::make_unique<WorkerThreadAnalytics>(0, true));
    StartSdks();
    AppAnalyticsService service;
    const engine::Task<bool> init = service.Init();
    // No frame has run: the exception is caught into the task during Init itself, and comes out
    // again when Result is asked for.
    ASSERT_TRUE(init.IsFaulted());
    EXPECT_THROW((void)init.Result(), std::runtime_error);
}

TEST_F(AppAnalyticsServiceTest, SetupTurnsCollectionOnTagsTheUserAndSetsThirtyMinutes)
{
    StartSdks();
    AppAnalyticsService service;
    const std::string uid = "0123456789abcdef0123456789abcdef";
    service.SetupAnalytics(uid);

    EXPECT_TRUE(service.IsInitialized());
    EXPECT_TRUE(StandIn().CollectionEnabled());
    EXPECT_EQ(StandIn().SessionTimeoutMilliseconds(), 30 * 60 * 1000);
    const auto events = Events();
    // The exact count matters along with the order below: collection, user property, user id,
    // timeout, with nothing recorded in between.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["event"], "set_collection_enabled");
    EXPECT_EQ(events[0]["parameters"]["enabled"], true);
    EXPECT_EQ(events[1]["event"], "set_user_property");
    EXPECT_EQ(events[1]["parameters"][sdk::IAppAnalyticsSdk::UserPropertySignUpMethod], "Google");
    EXPECT_EQ(events[2]["event"], "set_user_id");
    // The record holds the id in masked form, so the expected value goes through the same masking.
    EXPECT_EQ(events[2]["parameters"]["user_id"], sdk::SdkSettings::Masked(uid));
    EXPECT_EQ(events[3]["event"], "set_session_timeout");
    EXPECT_EQ(events[3]["parameters"]["milliseconds"], 1800000);
}

TEST_F(AppAnalyticsServiceTest, EachEventShapeReachesTheSdkUnchanged)
{
    StartSdks();
    AppAnalyticsService service;
    // Neither Init nor SetupAnalytics has been called here; events reach the SDK without them.
    service.Analytics("plain");
    service.Analytics("text", "who", "hero");
    service.Analytics("ratio", "value", 0.25);
    // 9000000000 is beyond the range of a 32-bit integer, so a narrowing anywhere on the way would
    // change the number read back.
    service.Analytics("big", "value", std::int64_t{9000000000});
    service.Analytics("game_start", "点击游戏开始", 1);

    const auto events = Events();
    ASSERT_EQ(events.size(), 5u);
    for (const auto& event : events)
        EXPECT_EQ(event["source"], "app_analytics");
    EXPECT_TRUE(events[0]["parameters"].empty());
    EXPECT_EQ(events[1]["parameters"]["who"], "hero");
    // The kind of number is checked as well as its value: 0.25 has to stay a float, and the 1 of
    // the last event an integer.
    EXPECT_TRUE(events[2]["parameters"]["value"].is_number_float());
    EXPECT_DOUBLE_EQ(events[2]["parameters"]["value"].get<double>(), 0.25);
    EXPECT_EQ(events[3]["parameters"]["value"].get<std::int64_t>(), 9000000000);
    EXPECT_EQ(events[4]["event"], "game_start");
    EXPECT_TRUE(events[4]["parameters"]["点击游戏开始"].is_number_integer());
    EXPECT_EQ(events[4]["parameters"]["点击游戏开始"], 1);
}

} // namespace
