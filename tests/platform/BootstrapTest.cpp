/*
 * Runs the game's start as a whole: loading the "Boot" scene creates a Bootstrap, whose start
 * signals readiness first and brings the services up after that. The tests load the scene, run a
 * frame for that signal, then run on until the session timeout event shows that the services are
 * set up. From there they check the order and content of the events, the masking of the device id,
 * the reconnect on a resume and the retry of a failed ad load.
 */
#include "FacadeFixture.h"

#include "platform/Bootstrap.h"

#include "sdk/SdkSettings.h"
#include "sdk/analytics/StandInAttribution.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DeviceId.h"
#include "engine/ui/EventSystem.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{

using facade_testing::FacadeFixture;

// What a listener of the ready signal saw when it heard it.
struct ReadySeen
{
    int calls = 0;
    bool ready = false;
    std::string openId;
    // Starts at -1 so that a 0 seen later means the listener ran and found no connect, not that it
    // never ran.
    int attributionConnects = -1;
    std::size_t sdkEvents = 0;
};

class BootstrapTest : public FacadeFixture
{
protected:
    void SetUp() override
    {
        FacadeFixture::SetUp();
        // The builder runs anew for each load, so loading "Boot" twice gives two separate starts.
        engine::SceneManager::RegisterScene(
            "Boot", [] { engine::GameObject::Create("Boot")->AddComponent<Bootstrap>(); });
    }

    sdk::StandInAttribution& Attribution()
    {
        return dynamic_cast<sdk::StandInAttribution&>(sdk::SdkRegistry::Attribution());
    }

    // Listens as the start component does: on true it sends the two start events at once.
    engine::Connection ListenAsTheStartComponent(ReadySeen& seen)
    {
        // The listener holds seen by reference, so a test declares seen before the connection and
        // keeps both until its end.
        return Bootstrap::WXInitFinishEvent.Connect(
            [this, &seen](bool ready)
            {
                ++seen.calls;
                seen.ready = ready;
                seen.openId = LumoFrameWork::UserMsg::OpenId;
                seen.attributionConnects = Attribution().Connects();
                // Counted before the two events below are sent, otherwise they would be part of
                // the number.
                seen.sdkEvents = Events().size();
                if (ready)
                {
                    SDKService::Analytics("game_start", "点击游戏开始", 1);
                    SDKService::Analytics("loading_game", "开始加载游戏资源", 1);
                }
            });
    }

    bool ServicesStarted() const { return !EventsNamed("set_session_timeout").empty(); }
};

TEST_F(BootstrapTest, AStartOfTheGameWritesTheAnalyticsEventsInOrder)
{
    StartSdks();
    ReadySeen seen;
    const engine::Connection listening = ListenAsTheStartComponent(seen);

    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
    m_App.RunFrames(1); // the scene's start
    ASSERT_EQ(seen.calls, 1);
    EXPECT_TRUE(seen.ready);
    // The listener ran before any service started.
    EXPECT_EQ(seen.attributionConnects, 0);
    EXPECT_EQ(seen.sdkEvents, 0u);
    EXPECT_EQ(seen.openId, engine::DeviceId::Get(m_App.DataDir()));
    EXPECT_FALSE(ServicesStarted()) << "the start does not wait for the services";

    ASSERT_TRUE(m_App.RunUntil([&] { return ServicesStarted(); }));
    // Touches for the ad (the scene load took every earlier object).
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // Routes the backend's touches to the event system; without it the tap on the ad further down
    // would not arrive.
    m_App.Backend().SetInputSink(&engine::EventSystem::Input());
    // What the loading state and the stage flow send once the game has loaded.
    SDKService::ReportSystemMemory();
    SDKService::Analytics("entered_game", "进入游戏页面", 1);
    SDKService::Analytics("finish_loading", "加载游戏资源完成", 1);

    m_App.RunSeconds(2.0); // the first ad has loaded
    int answers = 0;
    bool rewarded = false;
    SDKService::ShowRewardedAd(
        [&](bool success)
        {
            ++answers;
            rewarded = success;
        });
    // Gives the ad time on screen before the tap, which belongs to the ad and not to the game
    // beneath.
    m_App.RunSeconds(1.0);
    m_App.Backend().Tap(540.0f, 960.0f); // the ad itself
    ASSERT_TRUE(m_App.RunUntil([&] { return answers == 1; }, 60 * 10));
    EXPECT_TRUE(rewarded);
    // A few more frames leave room for the next load request, which follows the reward and ends
    // the expected list.
    m_App.RunFrames(3);

    // Keeps only the events under test; set-up calls such as set_user_id are in the same record
    // and would otherwise break the comparison.
    const std::set<std::string> gameEvents = {"game_start",       "loading_game",     "get_ram",
                                              "entered_game",     "finish_loading",   "rwd_load_request",
                                              "rwd_show_success", "rwd_button_click", "rwd_given_success"};
    std::vector<std::string> sent;
    std::vector<nlohmann::json> parameters;
    for (const nlohmann::json& line : Events())
        if (line["source"] == "app_analytics" && gameEvents.count(line["event"].get<std::string>()) > 0)
        {
            sent.push_back(line["event"]);
            // Both lists grow together, so index i means the same event in each.
            parameters.push_back(line["parameters"]);
        }
    // The load request stands here twice: once from the start of the services, before get_ram, and
    // once after the reward, for the next ad.
    EXPECT_EQ(sent, (std::vector<std::string>{"game_start", "loading_game", "rwd_load_request", "get_ram",
                                              "entered_game", "finish_loading", "rwd_show_success",
                                              "rwd_button_click", "rwd_given_success", "rwd_load_request"}));
    ASSERT_EQ(parameters.size(), sent.size());
    // Entry i names the only parameter of sent[i]. The ad request's name is therefore at index 2
    // and again at index 9.
    const std::vector<std::string> parameterNames = {
        "点击游戏开始",     "开始加载游戏资源", "激励视屏请求",     "内存",
        "进入游戏页面",     "加载游戏资源完成", "激励视屏播放成功", "激励视屏点击",
        "激励视屏发放奖励", "激励视屏请求"};
    for (std::size_t i = 0; i < sent.size(); ++i)
    {
        SCOPED_TRACE(sent[i]);
        ASSERT_EQ(parameters[i].size(), 1u);
        // A name that does not match adds a null value here, which the integer check on the next
        // line then catches.
        const nlohmann::json& value = parameters[i][parameterNames[i]];
        ASSERT_TRUE(value.is_number_integer());
        // The amount of memory depends on the machine, so only its sign can be checked; the other
        // events carry a plain 1.
        if (sent[i] == "get_ram")
            EXPECT_GT(value.get<int>(), 0);
        else
            EXPECT_EQ(value.get<int>(), 1);
    }

    // The analytics user was set after the start events, with the open id, masked.
    const auto events = Events();
    // Gives the index of the first event with that name, or the size of the list when there is
    // none. A missing set_user_id would thus pass the comparison, but at(0) below would throw.
    const auto position = [&](const std::string& name)
    {
        return std::find_if(events.begin(), events.end(),
                            [&](const nlohmann::json& line) { return line["event"] == name; }) -
               events.begin();
    };
    EXPECT_LT(position("loading_game"), position("set_user_id"));
    EXPECT_EQ(EventsNamed("set_user_id").at(0)["parameters"]["user_id"],
              sdk::SdkSettings::Masked(seen.openId));
}

TEST_F(BootstrapTest, TheDeviceIdIsTheOpenIdAndIsLoggedMaskedOnly)
{
    StartSdks();
    testing_support::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
    m_App.RunFrames(1);
    const std::string deviceId = engine::DeviceId::Get(m_App.DataDir());
    EXPECT_EQ(LumoFrameWork::UserMsg::OpenId, deviceId);
    EXPECT_TRUE(log.Contains("设备ID: " + sdk::SdkSettings::Masked(deviceId)));
    // Runs on through the set-up, where the id is also passed to the analytics, so that the search
    // below covers those log lines too.
    ASSERT_TRUE(m_App.RunUntil([&] { return ServicesStarted(); }));
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find(deviceId), std::string::npos) << line.text;
}

TEST_F(BootstrapTest, WithoutListenersTheStartGoesOnAndEachSceneStartSignalsOnce)
{
    StartSdks();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
    m_App.RunFrames(1);
    ASSERT_TRUE(m_App.RunUntil([&] { return ServicesStarted(); }));

    ReadySeen seen;
    // Connected only after the first start is over, so the single call counted below belongs to
    // the second load.
    const engine::Connection listening = ListenAsTheStartComponent(seen);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
    // Five frames and still one call: the signal belongs to the scene's start, not to each frame.
    m_App.RunFrames(5);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_TRUE(seen.ready);
    // The second start sets the analytics up again, which makes one timeout event for each load.
    ASSERT_TRUE(m_App.RunUntil([&] { return EventsNamed("set_session_timeout").size() == 2; }));
}

TEST_F(BootstrapTest, AResumeOfTheApplicationReconnectsTheAttribution)
{
    StartSdks();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
    m_App.RunFrames(1);
    // The first connect comes from the start itself, so the resume below has to raise the count
    // from 1 to 2.
    ASSERT_EQ(Attribution().Connects(), 1);
    engine::Application::NotifyPause(true);
    EXPECT_EQ(Attribution().Connects(), 1);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(Attribution().Connects(), 2);
    // Lets the start that is still under way finish before the test ends.
    ASSERT_TRUE(m_App.RunUntil([&] { return ServicesStarted(); }));
}

TEST_F(BootstrapTest, EachFrameGivesTheAdServiceItsChanceToRetryALoad)
{
    // With a fill of 0 each ad load fails, which is what brings the retry about.
    ASSERT_TRUE(Settings().SetString(sdk::SdkSettings::AdFill, "0"));
    StartSdks();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
    m_App.RunFrames(1);
    // Waiting for the first request makes the times below count from it.
    ASSERT_TRUE(m_App.RunUntil([&] { return EventsNamed("rwd_load_request").size() == 1; }));
    m_App.RunSeconds(1.5); // the load fails after a second; the retry comes 2 s later
    EXPECT_EQ(EventsNamed("rwd_load_request").size(), 1u);
    // Now about 3.5 s after the first request: it failed at 1 s and was retried at 3 s. The second
    // load would fail only at about 4 s, so there is no third request yet.
    m_App.RunSeconds(2.0);
    EXPECT_EQ(EventsNamed("rwd_load_request").size(), 2u);
}

} // namespace
