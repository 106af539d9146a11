#include "sdk/SdkSettings.h"
#include "sdk/ads/StandInAdMediation.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/EventSystem.h"
#include "support/HeadlessApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using sdk::RewardedAdInfo;
using sdk::SdkSettings;

// The leading space belongs to the id: each handler compares the whole string, so a trimmed id
// would fail every recorded event.
constexpr const char* Unit = " 5a1d2c3b4e5f6a7b";

struct Heard
{
    std::string name;
    std::int64_t frame;
};

class StandInAdMediationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Settings.Open(m_App.DataDir() / "sdk.db"));
        m_Ads = std::make_unique<sdk::StandInAdMediation>(m_Settings);
        Record(m_Ads->OnAdLoadedEvent, "loaded");
        Record(m_Ads->OnAdLoadFailedEvent, "load_failed");
        Record(m_Ads->OnAdDisplayedEvent, "displayed");
        Record(m_Ads->OnAdDisplayFailedEvent, "display_failed");
        Record(m_Ads->OnAdRevenuePaidEvent, "revenue");
        Record(m_Ads->OnAdClickedEvent, "clicked");
        Record(m_Ads->OnAdReceivedRewardEvent, "reward");
        Record(m_Ads->OnAdHiddenEvent, "hidden");
    }

    void Record(engine::Sink<const RewardedAdInfo&>& event, std::string name)
    {
        // The connections are kept in the fixture, so the recorder stays subscribed for the whole
        // test.
        m_Connections.push_back(event.Connect(
            [this, name](const RewardedAdInfo& info)
            {
                EXPECT_EQ(info.adUnitId, Unit) << name;
                m_Heard.push_back({name, engine::Time::FrameCount()});
            }));
    }

    void Set(const char* key, const std::string& value) { ASSERT_TRUE(m_Settings.SetString(key, value)); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Heard& heard : m_Heard)
            names.push_back(heard.name);
        return names;
    }

    // Gives the frame of the first event with this name, or -1 if it was never heard.
    std::int64_t FrameOf(const std::string& name) const
    {
        for (const Heard& heard : m_Heard)
            if (heard.name == name) return heard.frame;
        return -1;
    }

    // Loads an ad and runs until it is ready.
    void LoadReady()
    {
        m_Ads->LoadRewardedAd(Unit);
        // The limit of 600 frames turns an ad that never loads into a failure instead of an
        // endless wait.
        ASSERT_TRUE(m_App.RunUntil([&] { return m_Ads->IsRewardedAdReady(Unit); }, 600));
        // Drops the loaded event, so the tests that follow list only what the show causes.
        m_Heard.clear();
    }

    testing_support::HeadlessApp m_App;
    engine::StoredSettings m_Settings;
    std::unique_ptr<sdk::StandInAdMediation> m_Ads;
    std::vector<engine::Connection> m_Connections;
    std::vector<Heard> m_Heard;
};

TEST_F(StandInAdMediationTest, InitialisationAnswersFromTheFrameLoopAndNeedsTheKey)
{
    std::vector<bool> answers;
    engine::Connection connection =
        m_Ads->OnSdkInitializedEvent.Connect([&](const sdk::AdSdkConfiguration& configuration)
                                             { answers.push_back(configuration.isSuccessfullyInitialized); });
    m_Ads->InitializeSdk();
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    // Lets the answer without a key arrive before the key is set; it is the false in the expected
    // list.
    m_App.RunFrames(1);
    m_Ads->SetSdkKey(SdkSettings::DefaultAdSdkKeyAndroid);
    m_Ads->InitializeSdk();
    m_App.RunFrames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(StandInAdMediationTest, FillOrNoFillAfterTheLoadTime)
{
    struct Case
    {
        const char* fill;
        const char* expected;
        bool ready;
    };
    // No fill first: a load after a failed one is served again.
    for (const Case& test : {Case{"0", "load_failed", false}, Case{"1", "loaded", true}})
    {
        SCOPED_TRACE(test.fill);
        m_Heard.clear();
        Set(SdkSettings::AdFill, test.fill);
        Set(SdkSettings::AdLoadSeconds, "1");
        m_Ads->LoadRewardedAd(Unit);
        // The load takes 1 s, so nothing may be heard at 0.9 s and the answer must be there at 1.1
        // s.
        m_App.RunSeconds(0.9);
        EXPECT_TRUE(m_Heard.empty());
        m_App.RunSeconds(0.2);
        EXPECT_EQ(Names(), (std::vector<std::string>{test.expected}));
        EXPECT_EQ(m_Ads->IsRewardedAdReady(Unit), test.ready);
    }
}

TEST_F(StandInAdMediationTest, ShowEndsByItsSettings)
{
    // closeEarly is in seconds of the ad's 5, with 0 for no early close. At 2 the ad ends before
    // its reward is due; at 9 it has already been rewarded and hidden, so the value has no effect.
    struct Case
    {
        const char* name;
        const char* result;
        const char* closeEarly;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"rewarded", "reward", "0", {"displayed", "revenue", "reward", "hidden"}},
        {"display fails", "fail", "0", {"display_failed"}},
        {"closed early", "reward", "2", {"displayed", "revenue", "hidden"}},
        {"close after the end changes nothing", "reward", "9", {"displayed", "revenue", "reward", "hidden"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Set(SdkSettings::AdResult, test.result);
        Set(SdkSettings::AdCloseEarlySeconds, test.closeEarly);
        Set(SdkSettings::AdLengthSeconds, "5");
        // Needed in every round, because showing uses the loaded ad up.
        LoadReady();
        m_Ads->ShowRewardedAd(Unit);
        EXPECT_TRUE(m_Heard.empty()) << "never inside the call";
        // Longer than the 5 s ad with time to spare for its closing, so nothing is still under way
        // when the next case starts.
        m_App.RunSeconds(7.0);
        EXPECT_EQ(Names(), test.expected);
        EXPECT_FALSE(m_Ads->IsShowing());
        EXPECT_FALSE(m_Ads->Overlay().IsShown());
        EXPECT_FALSE(m_Ads->IsRewardedAdReady(Unit)) << "a shown ad is used up";
    }
}

TEST_F(StandInAdMediationTest, RewardComesAfterTheLengthOnTheVirtualClockEvenWhenPaused)
{
    Set(SdkSettings::AdLengthSeconds, "3");
    LoadReady();
    engine::Time::SetTimeScale(0.0f); // the game pauses the battle while an ad plays
    m_Ads->ShowRewardedAd(Unit);
    m_App.RunSeconds(2.9);
    EXPECT_EQ(FrameOf("reward"), -1);
    EXPECT_TRUE(m_Ads->Overlay().IsShown());
    // 0.1 s of the 3 is left and the text says 1, so the countdown rounds up and does not show
    // zero while the ad still runs.
    EXPECT_EQ(m_Ads->Overlay().CountdownText(), "1");
    // Now at 3.1 s. The game's time scale is still 0, so the ad cannot be counting scaled time.
    m_App.RunSeconds(0.2);
    ASSERT_NE(FrameOf("reward"), -1);
    m_App.RunFrames(2);
    // The close is reported a frame after the reward, so a once-a-frame wait sees the reward.
    EXPECT_GT(FrameOf("hidden"), FrameOf("reward"));
    // The scale belongs to the engine and not to this fixture, so it is put back by hand.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(StandInAdMediationTest, AHandlerMayDestroyTheSdkInItsCallback)
{
    engine::Connection connection =
        m_Ads->OnAdLoadedEvent.Connect([this](const RewardedAdInfo&) { m_Ads.reset(); });
    m_Ads->LoadRewardedAd(Unit);
    // Goes on after the load has answered, so that work left over for the destroyed object would
    // show up here.
    m_App.RunSeconds(2.0);
    EXPECT_EQ(m_Ads, nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{"loaded"}));
}

TEST_F(StandInAdMediationTest, ShowWithoutAReadyAdFailsToDisplay)
{
    m_Ads->ShowRewardedAd(Unit);
    m_App.RunFrames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"display_failed"}));
    EXPECT_FALSE(m_Ads->Overlay().IsShown());
}

TEST_F(StandInAdMediationTest, TappingTheOverlaysCloseButtonEndsTheAdWithoutReward)
{
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    m_App.Backend().SetInputSink(&engine::EventSystem::Input());
    // A game button below the overlay must not take the tap.
    int gameClicks = 0;
    engine::GameObject* game = engine::GameObject::CreateUI("GameCanvas");
    game->AddComponent<engine::Canvas>();
    game->AddComponent<engine::CanvasScaler>();
    game->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* below = engine::GameObject::CreateUI("Below", game);
    // Placed exactly under the close button and made large, so a tap that passed through the
    // overlay would be sure to hit it.
    below->GetRectTransform()->SetAnchoredPosition(sdk::RewardedAdOverlay::CloseButtonPosition);
    below->GetRectTransform()->SetSizeDelta({300.0f, 300.0f});
    below->AddComponent<engine::Image>();
    below->AddComponent<engine::Button>()->OnClick().AddListener([&] { ++gameClicks; });

    Set(SdkSettings::AdLengthSeconds, "5");
    LoadReady();
    m_Ads->ShowRewardedAd(Unit);
    m_App.RunSeconds(1.0);
    ASSERT_TRUE(m_Ads->Overlay().IsShown());
    // The position is an offset from the middle of the screen, while taps use screen coordinates.
    // That is why 540 and 960, the middle, are added below.
    const engine::Vector2 point = sdk::RewardedAdOverlay::CloseButtonPosition;
    m_App.Backend().Tap(540.0f, 960.0f); // the ad itself
    // Lets the first tap be handled on its own before the second is sent.
    m_App.RunFrames(3);
    m_App.Backend().Tap(540.0f + point.x, 960.0f + point.y);
    m_App.RunFrames(4);
    // The tap on the ad counts as a click and leaves it open; the tap on the button closes it. No
    // reward is in the list, as only about 1 s of 5 has passed.
    EXPECT_EQ(Names(), (std::vector<std::string>{"displayed", "revenue", "clicked", "hidden"}));
    EXPECT_FALSE(m_Ads->Overlay().IsShown());
    EXPECT_EQ(gameClicks, 0);
    // Runs well past the 5 s at which the reward would have come, to show that closing cancelled
    // it for good.
    m_App.RunSeconds(6.0);
    EXPECT_EQ(FrameOf("reward"), -1);
}

TEST_F(StandInAdMediationTest, WithoutAutoCloseTheRewardedAdWaitsForTheCloseTap)
{
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    m_App.Backend().SetInputSink(&engine::EventSystem::Input());
    Set(SdkSettings::AdLengthSeconds, "2");
    Set(SdkSettings::AdAutoClose, "0");
    LoadReady();
    m_Ads->ShowRewardedAd(Unit);
    // Five times the ad's length: the reward has long been given, yet no hidden event may come
    // without a tap.
    m_App.RunSeconds(10.0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"displayed", "revenue", "reward"}));
    EXPECT_EQ(m_Ads->Overlay().CountdownText(), "Reward earned");
    const engine::Vector2 point = sdk::RewardedAdOverlay::CloseButtonPosition;
    m_App.Backend().Tap(540.0f + point.x, 960.0f + point.y);
    m_App.RunFrames(4);
    // Closing after the reward only adds hidden; the reward is not given a second time.
    EXPECT_EQ(Names(), (std::vector<std::string>{"displayed", "revenue", "reward", "hidden"}));
    EXPECT_FALSE(m_Ads->Overlay().IsShown());
}

} // namespace
