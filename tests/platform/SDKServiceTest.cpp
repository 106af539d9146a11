/*
 * Drives SDKService from start to resume on the SDKs held by the registry, and mostly judges it by
 * the events those SDKs record. Init starts the services side by side, waits for the last answer
 * and then runs the analytics setup on the main thread. Replacement SDKs, changed settings and
 * content tables have to be in place before StartSdks, and the user's OpenId before Init. Most
 * answers arrive in later frames, so the tests pump the app until a task is done.
 */
#include "FacadeFixture.h"

#include "platform/MainThreadQueue.h"

#include "sdk/SdkSettings.h"
#include "sdk/ads/IAdMediationSdk.h"
#include "sdk/analytics/IAppAnalyticsSdk.h"
#include "sdk/analytics/IAttributionSdk.h"
#include "sdk/analytics/StandInAttribution.h"
#include "sdk/store/IStoreSdk.h"

#include "engine/content/ContentSystem.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace
{

using facade_testing::FacadeFixture;

const std::string OpenId = "89abcdef0123456789abcdef01234567";

// An analytics SDK whose dependency check answers when the test says, from a thread of its
// own; it records the thread of every setup call.
class LateWorkerAnalytics final : public sdk::IAppAnalyticsSdk
{
public:
    // Only keeps the callback. The check stays unanswered, and Init with it, until
    // AnswerFromWorker is called.
    void CheckAndFixDependencies(engine::Action<int> onDone) override { m_OnDone = std::move(onDone); }
    const sdk::AnalyticsApp* DefaultApp() const override { return &m_App; }
    void SetAnalyticsCollectionEnabled(bool) override { setupThreads.push_back(std::this_thread::get_id()); }
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserId(const std::string& id) override
    {
        userId = id;
        setupThreads.push_back(std::this_thread::get_id());
    }
    void SetSessionTimeoutDuration(std::int64_t) override
    {
        setupThreads.push_back(std::this_thread::get_id());
    }
    void LogEvent(const std::string&, const std::optional<sdk::AnalyticsParameter>&) override {}

    bool Asked() const { return static_cast<bool>(m_OnDone); }
    // Needs a stored callback, so check Asked() first. The join means the callback has returned on
    // the worker before the test goes on, so setupThreads can be read without a lock, and anything
    // the callback queued is still waiting for a frame.
    void AnswerFromWorker(int status)
    {
        std::thread worker([this, status] { m_OnDone(status); });
        worker.join();
    }

    std::string userId;
    // One entry for each setup call, in call order. The user property and event calls leave no
    // entry.
    std::vector<std::thread::id> setupThreads;

private:
    engine::Action<int> m_OnDone;
    sdk::AnalyticsApp m_App{"late"};
};

class ThrowingAttribution final : public sdk::IAttributionSdk
{
public:
    void GetInstance(const std::string&) override {}
    void SetAppStoreType(sdk::AppStoreType) override {}
    // Throws straight out of the call instead of reporting a failure later, which is the case
    // where a start breaks while the other services are still being started.
    void Connect() override { throw std::runtime_error("attribution down"); }
    void TrackTransaction(const sdk::AttributionTransaction&) override {}
};

class SDKServiceTest : public FacadeFixture
{
protected:
    engine::Task<bool> StartAll()
    {
        LumoFrameWork::UserMsg::OpenId = OpenId;
        engine::Task<bool> init = SDKService::Init();
        // This is an EXPECT because an ASSERT returns without a value, which a function returning
        // a task cannot do. After a timeout the caller gets a task that is not done.
        EXPECT_TRUE(m_App.RunUntil([&] { return init.IsDone(); }));
        return init;
    }
};

TEST_F(SDKServiceTest, InitStartsEveryServiceWaitsForAllThenSetsTheAnalyticsUser)
{
    StartSdks();
    LumoFrameWork::UserMsg::OpenId = OpenId;
    const engine::Task<bool> init = SDKService::Init();
    // The attribution start answers at once; the others answer from later frames.
    EXPECT_FALSE(init.IsDone());
    // No frame has run yet, so this connect was made inside Init itself, while the analytics setup
    // has not begun.
    EXPECT_EQ(EventNames("attribution"), (std::vector<std::string>{"connect"}));
    EXPECT_TRUE(EventsNamed("set_user_id").empty());

    ASSERT_TRUE(m_App.RunUntil([&] { return init.IsDone(); }));
    EXPECT_TRUE(init.Result());
    EXPECT_TRUE(sdk::SdkRegistry::Store().IsInitialized());
    EXPECT_EQ(EventsNamed("rwd_load_request").size(), 1u); // the ad service loaded its first ad
    const auto userIds = EventsNamed("set_user_id");
    ASSERT_EQ(userIds.size(), 1u);
    // The recorded event carries the masked id, so it is compared with the masked form. The SDK
    // call itself receives the full id, as the worker thread test shows.
    EXPECT_EQ(userIds[0]["parameters"]["user_id"], sdk::SdkSettings::Masked(OpenId));
    EXPECT_EQ(EventsNamed("set_session_timeout").size(), 1u);
}

TEST_F(SDKServiceTest, AFailedStartIsNotLookedAtTheSetupStillRuns)
{
    // No ad SDK key: the ad SDK reports a failed start; no environment: the store's too.
    ASSERT_TRUE(Settings().SetString(sdk::SdkSettings::AdSdkKeyAndroid, ""));
    ASSERT_TRUE(Settings().SetString(sdk::SdkSettings::StoreEnvironment, ""));
    ASSERT_TRUE(Settings().SetString(sdk::SdkSettings::AnalyticsDependencyStatus, "2"));
    StartSdks();
    testing_support::LogCapture log;
    const engine::Task<bool> init = StartAll();
    EXPECT_TRUE(log.Contains("no sdk key, initialisation failed"));
    // The result is true although two services failed to start: Init waits for their answers but
    // does not pass their outcome on.
    EXPECT_TRUE(init.Result());
    EXPECT_FALSE(sdk::SdkRegistry::Store().IsInitialized());
    EXPECT_EQ(EventsNamed("set_user_id").size(), 1u);
    EXPECT_EQ(EventsNamed("rwd_load_request").size(), 1u) << "the ad is loaded even after a failed start";
}

TEST_F(SDKServiceTest, AStartThatThrowsFaultsInitAndSkipsTheSetupQuietly)
{
    // Installed before StartSdks, and the test relies on that call leaving it in place.
    sdk::SdkRegistry::Install(std::make_unique<ThrowingAttribution>());
    StartSdks();
    testing_support::LogCapture log;
    LumoFrameWork::UserMsg::OpenId = OpenId;
    const engine::Task<bool> init = SDKService::Init();
    ASSERT_TRUE(m_App.RunUntil([&] { return init.IsDone(); }));
    EXPECT_TRUE(init.IsFaulted());
    // Reading the result of a faulted task rethrows the stored exception, so the original type
    // reaches whoever asks.
    EXPECT_THROW((void)init.Result(), std::runtime_error);
    EXPECT_TRUE(EventsNamed("set_user_id").empty());
    EXPECT_TRUE(EventsNamed("set_collection_enabled").empty());
    // The other services still started.
    EXPECT_TRUE(sdk::SdkRegistry::Store().IsInitialized());
    EXPECT_EQ(EventsNamed("rwd_load_request").size(), 1u);
}

TEST_F(SDKServiceTest, ALastAnswerFromAWorkerThreadFinishesInitOnTheMainThread)
{
    auto owned = std::make_unique<LateWorkerAnalytics>();
    // The registry takes ownership below, so this reference is the test's way to reach the object.
    // It stays valid as long as the registry keeps that SDK installed.
    LateWorkerAnalytics& analytics = *owned;
    sdk::SdkRegistry::Install(std::move(owned));
    StartSdks();
    LumoFrameWork::UserMsg::OpenId = OpenId;
    const engine::Task<bool> init = SDKService::Init();
    ASSERT_TRUE(m_App.RunUntil([] { return sdk::SdkRegistry::Store().IsInitialized(); }));
    // The store is up by now, and five more frames give the other services time to answer. The
    // analytics check is then what Init is still waiting for, and the next two asserts confirm it.
    m_App.RunFrames(5);
    ASSERT_TRUE(analytics.Asked());
    ASSERT_FALSE(init.IsDone());

    analytics.AnswerFromWorker(0);
    EXPECT_TRUE(analytics.setupThreads.empty()) << "no setup call on the worker";
    EXPECT_FALSE(init.IsDone());
    // The limit is tight on purpose of the check: the answer is already queued, so the next frames
    // must be enough to move it to the main thread and finish Init.
    ASSERT_TRUE(m_App.RunUntil([&] { return init.IsDone(); }, 3));
    EXPECT_TRUE(init.Result());
    EXPECT_EQ(analytics.userId, OpenId);
    // Three entries: collection enabled, user id and session timeout, one call each.
    ASSERT_EQ(analytics.setupThreads.size(), 3u);
    const std::thread::id mainThread = std::this_thread::get_id();
    EXPECT_TRUE(std::all_of(analytics.setupThreads.begin(), analytics.setupThreads.end(),
                            [&](std::thread::id id) { return id == mainThread; }));
}

TEST_F(SDKServiceTest, AQueuedAnswerThatThrowsIsLoggedAndTheOthersStillRun)
{
    // Called on the test's own thread, which makes it the main thread for the queue. The worker's
    // two answers are therefore held back, not run in place.
    MainThreadQueue::Attach();
    int ran = 0;
    std::thread worker(
        [&]
        {
            MainThreadQueue::Dispatch([] { throw std::runtime_error("bad answer"); });
            MainThreadQueue::Dispatch([&] { ++ran; });
        });
    worker.join();
    // The worker has been joined, so both answers are queued, and 0 shows that neither ran there.
    // The single frame below runs both: the first throws and is logged, the second raises the
    // count to 1.
    EXPECT_EQ(ran, 0);
    testing_support::LogCapture log;
    m_App.RunFrames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.HasError("bad answer"));
    // On the main thread it runs at once.
    MainThreadQueue::Dispatch([&] { ++ran; });
    // No frame has run since the dispatch, so a count of 2 proves the call was made in place.
    EXPECT_EQ(ran, 2);
}

TEST_F(SDKServiceTest, SetupTagsTheUserAndStartsTheAdService)
{
    StartSdks();
    // Setup is called without Init and with an id of its own, so the id in the event must come
    // from the argument and not from UserMsg::OpenId.
    SDKService::Setup("given-uid-0001");
    EXPECT_EQ(EventsNamed("set_user_id").at(0)["parameters"]["user_id"],
              sdk::SdkSettings::Masked("given-uid-0001"));
    ASSERT_TRUE(m_App.RunUntil([&] { return !EventsNamed("rwd_load_request").empty(); }));
}

TEST_F(SDKServiceTest, PurchasesAndAdsGoThroughToTheirServices)
{
    // The store sells the order ids of the shipped tables.
    ASSERT_TRUE(engine::ContentSystem::Initialize(GAME_CONTENT_DIR));
    StartSdks();
    (void)StartAll();

    const engine::Task<bool> bought = SDKService::BuyProduct("com.idlebattle.gift.101");
    ASSERT_TRUE(m_App.RunUntil([&] { return bought.IsDone(); }));
    EXPECT_TRUE(bought.Result());
    int answers = 0;
    bool paid = false;
    SDKService::BuyProduct("com.idlebattle.gift.103",
                           [&](bool success)
                           {
                               ++answers;
                               paid = success;
                           });
    ASSERT_TRUE(m_App.RunUntil([&] { return answers == 1; }));
    EXPECT_TRUE(paid);
    EXPECT_EQ(EventsNamed("transaction").size(), 2u) << "each purchase reported to attribution";

    const engine::Task<bool> restored = SDKService::RestorePurchases();
    ASSERT_TRUE(m_App.RunUntil([&] { return restored.IsDone(); }));
    // Only the success of the task is checked. Its bool result is left open.
    EXPECT_TRUE(restored.IsSucceeded());

    m_App.RunSeconds(2.0); // the first ad has loaded
    const engine::Task<bool> watched = SDKService::ShowRewardedAd();
    ASSERT_TRUE(m_App.RunUntil([&] { return watched.IsDone(); }, 60 * 10));
    EXPECT_TRUE(watched.Result());
    m_App.RunFrames(3); // the hide, and the load after it
    // Counted after the automatic reload has settled, so the explicit load is the only one that
    // can add to it. With the first load and the one after the hide, the count would go from 2 to
    // 3.
    const std::size_t loads = EventsNamed("rwd_load_request").size();
    SDKService::LoadRewardedAd();
    EXPECT_EQ(EventsNamed("rwd_load_request").size(), loads + 1);
}

TEST_F(SDKServiceTest, TheMemoryIsLoggedAndSentAsGetRam)
{
    StartSdks();
    testing_support::LogCapture log;
    SDKService::ReportSystemMemory();
    const auto sent = EventsNamed("get_ram");
    ASSERT_EQ(sent.size(), 1u);
    const nlohmann::json& memory = sent[0]["parameters"]["内存"];
    // The amount differs between machines, so only its type and sign are fixed, and the log must
    // carry the same number: 8192 would need "System Memory Size: 8192Mb".
    ASSERT_TRUE(memory.is_number_integer());
    EXPECT_GT(memory.get<int>(), 0);
    EXPECT_TRUE(log.Contains("System Memory Size: " + std::to_string(memory.get<int>()) + "Mb"));
}

TEST_F(SDKServiceTest, AResumeReconnectsTheAttribution)
{
    StartSdks();
    (void)StartAll();
    auto& attribution = dynamic_cast<sdk::StandInAttribution&>(sdk::SdkRegistry::Attribution());
    // This one connect comes from Init. Pausing leaves the count at 1, and resuming raises it to
    // 2.
    ASSERT_EQ(attribution.Connects(), 1);
    SDKService::OnPause(true);
    EXPECT_EQ(attribution.Connects(), 1);
    SDKService::OnPause(false);
    EXPECT_EQ(attribution.Connects(), 2);
}

} // namespace
