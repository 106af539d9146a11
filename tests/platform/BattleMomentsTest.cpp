// The battle's moments reach the platform: the main-line loss becomes the "dungeon_fail" point
// of the tracking manager, the guide the stage makes reports its steps there, and the stage's
// analytics events go to the app analytics through the SDK driver, for as long as each lives.
#include "BuyPointFixture.h"
#include "FacadeFixture.h"
#include "support/SignalTestPeer.h"

#include "battle/stage/PlayStage.h"
#include "platform/Bootstrap.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using platform_test::BuyPointFixture;
using platform_test::TrackedPoint;

class BattleTrackingTest : public BuyPointFixture
{
};

TEST_F(BattleTrackingTest, AMainLineLossIsTrackedUntilTheManagerGoes)
{
    engine::SignalTestPeer::Raise(PlayStage::MainLineFailPointEvent, 104, "Normal 104");
    // Take hands out the points gathered so far and removes them, which is why the later call can
    // expect an empty list.
    const std::vector<TrackedPoint> points = Take();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].name, "dungeon_fail");
    EXPECT_NE(points[0].json.find("\"fail_dungeon_type\":\"5\""), std::string::npos) << points[0].json;
    // The id is raised as the number 104 but is written to the JSON as text, in quotes.
    EXPECT_NE(points[0].json.find("\"fail_dungeon_id\":\"104\""), std::string::npos) << points[0].json;
    EXPECT_NE(points[0].json.find("\"fail_dungeon_name\":\"Normal 104\""), std::string::npos)
        << points[0].json;

    GuideMgr guide;
    EXPECT_FALSE(guide.GuideStepTracker);
    // The guide goes by reference, so the manager can set the step tracker on this very object.
    engine::SignalTestPeer::Raise(PlayStage::GuideCreatedEvent, guide);
    EXPECT_TRUE(guide.GuideStepTracker) << "the guide made later reports its steps";

    Points().Dispose();
    // Raised with the same values as before, so the only difference is the disposed manager. The
    // count below shows that its listener was removed, not just silent.
    engine::SignalTestPeer::Raise(PlayStage::MainLineFailPointEvent, 104, "Normal 104");
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(PlayStage::MainLineFailPointEvent.Count(), 0u);
}

class BattleAnalyticsTest : public facade_testing::FacadeFixture
{
protected:
    // The timeout is the last of the four calls of the analytics set-up, so its event means that
    // the set-up is through.
    bool ServicesStarted() const { return !EventsNamed("set_session_timeout").empty(); }
};

TEST_F(BattleAnalyticsTest, TheStagesEventsGoToTheAppAnalyticsWhileTheDriverLives)
{
    StartSdks();
    // Filled by the scene's builder when the scene loads, and kept so that the test can destroy
    // the object later.
    engine::GameObject* boot = nullptr;
    engine::SceneManager::RegisterScene("Boot",
                                        [&boot]
                                        {
                                            boot = engine::GameObject::Create("Boot");
                                            boot->AddComponent<Bootstrap>();
                                        });
    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
    m_App.RunFrames(1);
    ASSERT_TRUE(m_App.RunUntil([&] { return ServicesStarted(); }));
    // Raised only after the services are up, with the same three values that the stage would pass:
    // event, parameter name and number.
    engine::SignalTestPeer::Raise(PlayStage::AnalyticsEvent, "entered_game", "进入游戏页面", 1);
    const auto sent = EventsNamed("entered_game");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["source"], "app_analytics");
    EXPECT_EQ(sent[0]["parameters"]["进入游戏页面"], 1);

    ASSERT_NE(boot, nullptr);
    engine::GameObject::Destroy(boot);
    // The frame lets the destroyed object be torn down before the listeners are counted.
    m_App.RunFrames(1);
    EXPECT_EQ(PlayStage::AnalyticsEvent.Count(), 0u);
}

} // namespace
