#include "platform/AdMediationService.h"
#include "platform/SDKService.h"

#include "sdk/SdkRegistry.h"
#include "sdk/SdkSettings.h"
#include "sdk/ads/IAdMediationSdk.h"
#include "sdk/ads/StandInAdMediation.h"
#include "sdk/analytics/IAppAnalyticsSdk.h"

#include "engine/core/Time.h"
#include "engine/storage/StoredSettings.h"
#include "support/SignalTestPeer.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using sdk::SdkSettings;

// The unit id as the service must pass it on, without surrounding blanks. FakeAds has an ad ready
// for exactly this text, so an untrimmed id would show up as "not ready".
constexpr const char* TrimmedUnit = "5a1d2c3b4e5f6a7b";

// An ad SDK whose callbacks the test raises itself, so their frames are the test's choice.
class FakeAds final : public sdk::IAdMediationSdk
{
public:
    void SetSdkKey(const std::string& sdkKey) override { key = sdkKey; }
    void InitializeSdk() override
    {
        // Throws before counting, so initializeCalls holds only starts that went through.
        if (throwOnInitialize) throw std::runtime_error("the SDK is broken");
        ++initializeCalls;
    }
    void SetVerboseLogging(bool enabled) override { verbose = enabled; }
    void LoadRewardedAd(const std::string& adUnitId) override { loads.push_back(adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override
    {
        return ready && adUnitId == TrimmedUnit;
    }
    void ShowRewardedAd(const std::string& adUnitId, const std::string&, const std::string&) override
    {
        // Throws before recording, so shown lists only ads that really opened.
        if (throwOnShow) throw std::runtime_error("show failed inside the SDK");
        shown.push_back(adUnitId);
    }

    // Raises one of the signals that carry ad info, for the unit under test. The start signal
    // carries a configuration instead and is raised through SignalTestPeer.
    void Raise(const engine::Signal<sdk::IAdMediationSdk, const sdk::RewardedAdInfo&>& event)
    {
        engine::SignalSource<sdk::IAdMediationSdk>::Raise(event, sdk::RewardedAdInfo{TrimmedUnit});
    }

    std::string key;
    bool verbose = false;
    // Ready by default, so a test has to ask for the missing ad.
    bool ready = true;
    bool throwOnInitialize = false;
    bool throwOnShow = false;
    int initializeCalls = 0;
    std::vector<std::string> loads;
    std::vector<std::string> shown;
};

// One logged event, with its parameter kept optional so that a test can tell a missing one from an
// empty one.
struct SentEvent
{
    std::string name;
    std::optional<sdk::AnalyticsParameter> parameter;
};

// Writes into a list owned by the fixture, so a test can read the events without reaching into the
// registry, which owns this object. The list has to outlive it; TearDown empties the registry
// before the fixture's members go.
class FakeAnalytics final : public sdk::IAppAnalyticsSdk
{
public:
    explicit FakeAnalytics(std::vector<SentEvent>& sent) : m_Sent(sent) {}
    // Answers 0 at once, within the call, so nothing has to wait a frame for analytics.
    void CheckAndFixDependencies(engine::Action<int> onDone) override { onDone(0); }
    const sdk::AnalyticsApp* DefaultApp() const override { return nullptr; }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetSessionTimeoutDuration(std::int64_t) override {}
    void LogEvent(const std::string& name, const std::optional<sdk::AnalyticsParameter>& parameter) override
    {
        m_Sent.push_back({name, parameter});
    }

private:
    std::vector<SentEvent>& m_Sent;
};

class AdMediationServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Settings.Open(m_App.DataDir() / "sdk.db"));
        // The registry is shared by the whole process; it is emptied first so that no SDK from an
        // earlier test stays installed.
        sdk::SdkRegistry::Reset();
        sdk::SdkRegistry::Install(std::make_unique<FakeAnalytics>(m_Sent));
    }
    void TearDown() override
    {
        // The service side is reset while the SDKs in the registry still exist, and the registry
        // follows.
        SDKService::Reset();
        sdk::SdkRegistry::Reset();
    }

    FakeAds& InstallFake()
    {
        auto ads = std::make_unique<FakeAds>();
        // The reference is taken before the move, because ownership passes to the registry. It is
        // valid only as long as the registry keeps this fake.
        FakeAds& fake = *ads;
        sdk::SdkRegistry::Install(std::move(ads));
        return fake;
    }

    // A service started on the fake, its SDK reporting the start as given.
    std::unique_ptr<AdMediationService> Started(FakeAds& ads, bool initialised = true)
    {
        auto service = std::make_unique<AdMediationService>(m_Settings, RuntimePlatform::Android);
        // Init has to run before the signal is raised, since it is Init that subscribes to it;
        // raised earlier, the signal would reach nobody and the task would stay open.
        engine::Task<bool> init = service->Init();
        engine::SignalTestPeer::Raise(ads.OnSdkInitializedEvent, sdk::AdSdkConfiguration{initialised});
        m_App.RunFrames(1);
        EXPECT_TRUE(init.IsDone());
        // The start itself asks for one ad and reports that request. Clearing both lists lets a
        // test count from zero.
        ads.loads.clear();
        m_Sent.clear();
        return service;
    }

    std::vector<std::string> SentNames() const
    {
        std::vector<std::string> names;
        for (const SentEvent& event : m_Sent)
            names.push_back(event.name);
        return names;
    }

    testing_support::HeadlessApp m_App;
    engine::StoredSettings m_Settings;
    std::vector<SentEvent> m_Sent;
};

TEST_F(AdMediationServiceTest, InitStartsTheSdkWithTheTrimmedIdsAndLoadsWhateverItReports)
{
    // The reported flag becomes Init's result, but a false one is no error: the task still
    // succeeds and the first load goes out.
    for (const bool initialised : {true, false})
    {
        SCOPED_TRACE(initialised);
        m_Sent.clear();
        FakeAds& ads = InstallFake();
        AdMediationService service(m_Settings, RuntimePlatform::Android);
        engine::Task<bool> init = service.Init();
        EXPECT_EQ(ads.key, SdkSettings::DefaultAdSdkKeyAndroid);
        EXPECT_EQ(ads.initializeCalls, 1);
        EXPECT_TRUE(ads.verbose);
        EXPECT_EQ(service.RewardedAdsID(), TrimmedUnit) << "the stored blank is not handed to the SDK";
        // Init has handed over the key and the unit id by now, yet its task stays open until the
        // SDK reports.
        EXPECT_FALSE(init.IsDone());

        engine::SignalTestPeer::Raise(ads.OnSdkInitializedEvent, sdk::AdSdkConfiguration{initialised});
        m_App.RunFrames(1);
        ASSERT_TRUE(init.IsSucceeded());
        EXPECT_EQ(init.Result(), initialised);
        EXPECT_EQ(ads.loads, std::vector<std::string>{TrimmedUnit}) << "loaded even when the start failed";
        ASSERT_EQ(m_Sent.size(), 1u);
        EXPECT_EQ(m_Sent[0].name, "rwd_load_request");
    }
}

TEST_F(AdMediationServiceTest, IdsFollowThePlatform)
{
    ASSERT_TRUE(m_Settings.SetString(SdkSettings::AdSdkKeyIOS, "ios-key"));
    // The blanks show that a stored unit is trimmed on this platform too.
    ASSERT_TRUE(m_Settings.SetString(SdkSettings::AdRewardedUnitIOS, "  0123456789abcdef "));
    InstallFake();
    AdMediationService iphone(m_Settings, RuntimePlatform::IPhonePlayer);
    (void)iphone.Init();
    // The ids are set by the time Init returns; no callback is raised and no frame runs in this
    // test.
    EXPECT_EQ(iphone.APPID(), "ios-key");
    EXPECT_EQ(iphone.RewardedAdsID(), "0123456789abcdef");

    // A platform that is neither of the two gets empty ids, even with iOS values stored.
    AdMediationService other(m_Settings, RuntimePlatform::Other);
    (void)other.Init();
    EXPECT_EQ(other.APPID(), "");
    EXPECT_EQ(other.RewardedAdsID(), "");

    ASSERT_TRUE(m_Settings.SetString(RuntimePlatforms::SettingKey, "iphone"));
    EXPECT_EQ(RuntimePlatforms::Current(m_Settings), RuntimePlatform::IPhonePlayer);
    // Without the setting the platform falls back to Android.
    ASSERT_TRUE(m_Settings.DeleteKey(RuntimePlatforms::SettingKey));
    EXPECT_EQ(RuntimePlatforms::Current(m_Settings), RuntimePlatform::Android);
}

TEST_F(AdMediationServiceTest, AThrowWhileStartingFaultsInit)
{
    FakeAds& ads = InstallFake();
    ads.throwOnInitialize = true;
    AdMediationService service(m_Settings, RuntimePlatform::Android);
    // The exception does not leave Init itself. It is kept in the task, which is faulted without a
    // frame having run, and Result() throws it again.
    engine::Task<bool> init = service.Init();
    ASSERT_TRUE(init.IsFaulted());
    EXPECT_THROW(init.Result(), std::runtime_error);
}

// What one show answers, by the callbacks the SDK raises and the frames they come in.
TEST_F(AdMediationServiceTest, ShowAnswersByTheCallbacks)
{
    // Reward and hidden can come in either spacing, and the reward must win in both. A hidden or
    // failed display without a reward answers false, while displayed alone ends nothing.
    struct Case
    {
        const char* name;
        std::vector<std::vector<const char*>> frames; // callbacks, one list per frame
        bool rewarded;
        bool loadsAgain;
    };
    const std::vector<Case> cases = {
        {"reward, then hide a frame later", {{"reward"}, {"hidden"}}, true, true},
        {"reward and hide in one frame", {{"reward", "hidden"}}, true, true},
        {"closed early: hide without a reward", {{"displayed"}, {"hidden"}}, false, true},
        {"display failed", {{"display_failed"}}, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeAds& ads = InstallFake();
        auto service = Started(ads);
        engine::Task<bool> show = service->ShowRewardedAd();
        EXPECT_EQ(ads.shown, std::vector<std::string>{TrimmedUnit});
        // Opening the ad is no answer: with no callback raised, the show stays pending however
        // many frames pass.
        m_App.RunFrames(2);
        EXPECT_FALSE(show.IsDone()) << "waits for the SDK";
        for (const auto& frame : c.frames)
        {
            // The names are turned into strings so that == compares the text and not the pointers.
            // An unknown name raises nothing, and the show would then fail the check for success
            // below.
            for (const std::string name : frame)
            {
                if (name == "reward")
                    ads.Raise(ads.OnAdReceivedRewardEvent);
                else if (name == "hidden")
                    ads.Raise(ads.OnAdHiddenEvent);
                else if (name == "displayed")
                    ads.Raise(ads.OnAdDisplayedEvent);
                else if (name == "display_failed")
                    ads.Raise(ads.OnAdDisplayFailedEvent);
            }
            m_App.RunFrames(1);
        }
        // One more frame, since the task may finish only in the frame after the last callback.
        m_App.RunFrames(1);
        ASSERT_TRUE(show.IsSucceeded());
        EXPECT_EQ(show.Result(), c.rewarded);
        // Started cleared the loads, so an entry here is the request for the next ad, made after
        // the show ended.
        EXPECT_EQ(!ads.loads.empty(), c.loadsAgain);
    }
}

TEST_F(AdMediationServiceTest, ShowWithNoAdReadyAnswersFalseWithoutALoad)
{
    FakeAds& ads = InstallFake();
    auto service = Started(ads);
    // Set after the start, so that only the show meets the missing ad. It answers false without
    // opening anything, and a new load is left to others.
    ads.ready = false;
    testing_support::LogCapture log;
    engine::Task<bool> show = service->ShowRewardedAd();
    m_App.RunFrames(1);
    ASSERT_TRUE(show.IsSucceeded());
    EXPECT_FALSE(show.Result());
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_TRUE(ads.loads.empty());
    EXPECT_TRUE(log.Contains("Rewarded Ad Not Ready!"));
}

TEST_F(AdMediationServiceTest, ANewShowForgetsTheLastOutcome)
{
    FakeAds& ads = InstallFake();
    auto service = Started(ads);
    engine::Task<bool> first = service->ShowRewardedAd();
    // The reward alone answers the first show; its hide is never raised before the second one
    // begins.
    ads.Raise(ads.OnAdReceivedRewardEvent);
    m_App.RunFrames(2);
    ASSERT_TRUE(first.IsDone());
    EXPECT_TRUE(first.Result());

    engine::Task<bool> second = service->ShowRewardedAd();
    m_App.RunFrames(2);
    // A reward kept from the first show would end this one at once with true.
    EXPECT_FALSE(second.IsDone());
    ads.Raise(ads.OnAdHiddenEvent);
    m_App.RunFrames(2);
    ASSERT_TRUE(second.IsDone());
    EXPECT_FALSE(second.Result());
}

TEST_F(AdMediationServiceTest, TheCallbackFormAnswersFalseWhenTheShowThrows)
{
    FakeAds& ads = InstallFake();
    auto service = Started(ads);
    std::vector<bool> answers;
    ads.throwOnShow = true;
    testing_support::LogCapture log;
    // The throw inside the SDK must not reach the caller: it ends in the log, and the callback
    // still gets its one answer, false.
    service->ShowRewardedAd([&](bool rewarded) { answers.push_back(rewarded); });
    m_App.RunFrames(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.HasError("show failed inside the SDK"));

    ads.throwOnShow = false;
    service->ShowRewardedAd([&](bool rewarded) { answers.push_back(rewarded); });
    // Still only the answer of the failed show, so the callback form does not wait for the ad.
    EXPECT_EQ(answers.size(), 1u) << "returns at once";
    ads.Raise(ads.OnAdReceivedRewardEvent);
    m_App.RunFrames(2);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    // A null callback is allowed. The show runs to its end with nobody to tell, and the test only
    // has to get through it.
    service->ShowRewardedAd(nullptr);
    ads.Raise(ads.OnAdHiddenEvent);
    m_App.RunFrames(2);
}

// The wait doubles with each failure in a row and stops at 64 seconds: the sixth failure gives 2
// to the power 6 = 64, and the seventh stays there. The attempt count carries over from pass to
// pass because no load succeeds in between.
TEST_F(AdMediationServiceTest, FailedLoadsAreRetriedWithAGrowingDelay)
{
    FakeAds& ads = InstallFake();
    auto service = Started(ads);
    // A quarter second per frame makes the 400 frames below 100 seconds, more than the longest
    // wait.
    m_App.Backend().SetFrameTime(0.25f);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (std::size_t failure = 0; failure < std::size(expected); ++failure)
    {
        SCOPED_TRACE(failure + 1);
        ads.loads.clear();
        ads.Raise(ads.OnAdLoadFailedEvent);
        const double failedAt = engine::Time::RealtimeSinceStartup();
        EXPECT_EQ(service->RewardAdsRetryAttempt(), static_cast<int>(failure + 1));
        EXPECT_DOUBLE_EQ(service->RewardAdsRetryTime() - failedAt, expected[failure]);
        // -1 means not yet retried and ends the loop as soon as a real time replaces it.
        double retriedAt = -1;
        for (int frame = 0; frame < 400 && retriedAt < 0; ++frame)
        {
            m_App.RunFrames(1);
            // The retry is made by TickFrame, which the test calls itself after each frame has
            // moved the clock.
            service->TickFrame(0.25f);
            if (!ads.loads.empty()) retriedAt = engine::Time::RealtimeSinceStartup();
        }
        // At the first frame that reaches the time.
        EXPECT_GE(retriedAt - failedAt, expected[failure] - 1e-9);
        // The lower bound allows for rounding in the subtraction, the upper one for the single
        // frame by which the retry can be late.
        EXPECT_LT(retriedAt - failedAt, expected[failure] + 0.25);
        EXPECT_EQ(service->RewardAdsRetryTime(), 0.0);
        // Once per failure.
        for (int frame = 0; frame < 8; ++frame)
            service->TickFrame(0.25f);
        // The clock stood still during those eight ticks, so the time was still due. Only the
        // retry time being back at 0 keeps them from loading again.
        EXPECT_EQ(ads.loads.size(), 1u);
    }

    // The load succeeds while a retry is pending. That sets the attempts back to 0 and drops the
    // retry; 70 seconds are longer than any wait, so a leftover one would have fired.
    ads.Raise(ads.OnAdLoadFailedEvent);
    ads.Raise(ads.OnAdLoadedEvent);
    EXPECT_EQ(service->RewardAdsRetryAttempt(), 0);
    ads.loads.clear();
    m_App.RunSeconds(70);
    service->TickFrame(0.25f);
    EXPECT_TRUE(ads.loads.empty()) << "a loaded ad ends the cycle";
}

TEST_F(AdMediationServiceTest, FourCallbacksBecomeAnalyticsEventsWithOne)
{
    FakeAds& ads = InstallFake();
    auto service = Started(ads);
    ads.Raise(ads.OnAdDisplayedEvent);
    ads.Raise(ads.OnAdClickedEvent);
    ads.Raise(ads.OnAdReceivedRewardEvent);
    // This callback and the next one send nothing. The fourth event comes from the load request
    // itself, so six steps leave four entries, in the order they were made.
    ads.Raise(ads.OnAdRevenuePaidEvent);
    ads.Raise(ads.OnAdReviewCreativeIdGeneratedEvent);
    service->LoadRewardedAd();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"rwd_show_success", "激励视屏播放成功"},
        {"rwd_button_click", "激励视屏点击"},
        {"rwd_given_success", "激励视屏发放奖励"},
        {"rwd_load_request", "激励视屏请求"},
    };
    ASSERT_EQ(m_Sent.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(m_Sent[i].name, expected[i].first);
        ASSERT_TRUE(m_Sent[i].parameter.has_value());
        EXPECT_EQ(m_Sent[i].parameter->name, expected[i].second);
        // The type is checked before std::get, which throws when the variant holds another one.
        ASSERT_TRUE(std::holds_alternative<int>(m_Sent[i].parameter->value));
        EXPECT_EQ(std::get<int>(m_Sent[i].parameter->value), 1);
    }
}

TEST_F(AdMediationServiceTest, ASecondInitDoesNotSubscribeTwice)
{
    FakeAds& ads = InstallFake();
    auto service = Started(ads);
    (void)service->Init();
    // The second Init waits for its own start signal. A doubled subscription would then turn the
    // one click below into two events.
    engine::SignalTestPeer::Raise(ads.OnSdkInitializedEvent, sdk::AdSdkConfiguration{true});
    m_App.RunFrames(1);
    m_Sent.clear();
    ads.Raise(ads.OnAdClickedEvent);
    EXPECT_EQ(m_Sent.size(), 1u);
}

// The stand-in SDK end to end: frames pumped, its overlay playing on unscaled time.
class AdMediationStandInTest : public AdMediationServiceTest
{
protected:
    // Runs one ad from a fresh SDK and service to its answer. The result stays empty if no answer
    // comes within the limit of 60 * 30 = 1800, which the caller has to check before reading it.
    std::optional<bool> ShowOnce()
    {
        // Installed anew for each show, after the caller has written the settings that choose the
        // outcome.
        sdk::SdkRegistry::Install(std::make_unique<sdk::StandInAdMediation>(m_Settings));
        AdMediationService service(m_Settings, RuntimePlatform::Android);
        engine::Task<bool> init = service.Init();
        EXPECT_TRUE(m_App.RunUntil([&] { return init.IsDone(); }));
        // Let the first load answer.
        m_App.RunSeconds(2);
        std::optional<bool> answer;
        service.ShowRewardedAd([&](bool rewarded) { answer = rewarded; });
        m_App.RunUntil([&] { return answer.has_value(); }, 60 * 30);
        return answer;
    }
};

TEST_F(AdMediationStandInTest, OutcomesOfTheStandIn)
{
    struct Case
    {
        const char* name;
        const char* key;
        const char* value;
        bool rewarded;
    };
    const Case cases[] = {
        {"watched to the end", SdkSettings::AdResult, "reward", true},
        {"display fails", SdkSettings::AdResult, "fail", false},
        {"no fill", SdkSettings::AdFill, "0", false},
        {"closed early", SdkSettings::AdCloseEarlySeconds, "2", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The settings outlast a case, so all three keys are cleared first and each outcome comes
        // from its one setting alone.
        for (const char* key : {SdkSettings::AdResult, SdkSettings::AdFill, SdkSettings::AdCloseEarlySeconds})
            ASSERT_TRUE(m_Settings.DeleteKey(key));
        ASSERT_TRUE(m_Settings.SetString(c.key, c.value));
        const std::optional<bool> answer = ShowOnce();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.rewarded);
    }
}

} // namespace
