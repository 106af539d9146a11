/*
 * Runs SceneMgr's direct and asynchronous loads on a headless engine with two tiny scenes. Each
 * scene creates one named root object, so looking for that root tells which scene is in. Frames
 * advance only when a test asks for them, which lets the tests compare exact sequences of progress
 * values. Progress handlers write to m_Progress and completions raise m_Finished, both fresh for
 * each test.
 */
#include "startup/scene/SceneMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// A root that is still listed but already being destroyed counts as gone, so a scene on its way
// out is not taken for a loaded one.
bool HasRoot(const std::string& name)
{
    for (engine::GameObject* root : engine::Runtime::RootObjects())
        if (root->Name() == name && !root->IsDestroying()) return true;
    return false;
}

// m_App is the first member, so the engine is reset before the constructor body registers scenes,
// and it is still there when the destructor body runs.
class SceneMgrTest : public ::testing::Test
{
protected:
    SceneMgrTest()
    {
        engine::SceneManager::RegisterScene("Start", [] { engine::GameObject::Create("StartRoot"); });
        engine::SceneManager::RegisterScene("Battle", [] { engine::GameObject::Create("BattleRoot"); });
        // The order gives the build indices the tests use: Start is 0 and Battle is 1.
        SceneMgr::SetBuildScenes({"Start", "Battle"});
        engine::SceneManager::LoadScene("Start");
        m_Scenes = SceneMgr::Instance();
    }
    // The build list is static and would outlast the fixture, so it is emptied for the next test.
    ~SceneMgrTest() override { SceneMgr::SetBuildScenes({}); }

    engine::HandlerList<int> Recorder()
    {
        engine::HandlerList<int> list;
        list.Add([this](int value) { m_Progress.push_back(value); });
        return list;
    }

    testing_support::HeadlessApp m_App;
    SceneMgr* m_Scenes = nullptr;
    std::vector<int> m_Progress;
    int m_Finished = 0;
};

TEST_F(SceneMgrTest, TargetFollowsTheProgressUpToReady)
{
    struct Case
    {
        float progress;
        int target;
    };
    // Progress 0.9 already means ready, so 0.45 is half way and gives 50, while 1.0 stays at 100
    // and a negative value gives 0.
    for (const Case& c : {Case{0.0f, 0}, Case{0.45f, 50}, Case{0.9f, 100}, Case{1.0f, 100}, Case{-1.0f, 0}})
        EXPECT_EQ(SceneMgr::TargetPercent(c.progress), c.target) << c.progress;
}

TEST_F(SceneMgrTest, LoadSceneCallsBackOnceTheSceneIsIn)
{
    std::vector<std::string> loaded;
    ASSERT_TRUE(m_Scenes->LoadScene(
        "Battle", [&loaded](const std::string& scene, LoadSceneMode mode)
        { loaded.push_back(scene + (mode == LoadSceneMode::Single ? ":single" : ":add")); }));
    // No frame has run since the call, so the callback must have come from within LoadScene
    // itself.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Battle:single"}));
    EXPECT_TRUE(HasRoot("BattleRoot"));
    EXPECT_FALSE(HasRoot("StartRoot"));
    EXPECT_TRUE(HasRoot("SceneMgr")) << "the loader survives scene loads";

    // This load goes past SceneMgr straight to the engine; a handler left subscribed would add a
    // second entry.
    engine::SceneManager::LoadScene("Start");
    EXPECT_EQ(loaded.size(), 1u) << "it unsubscribed after the first";
}

TEST_F(SceneMgrTest, UnknownScenesAreRefused)
{
    testing_support::LogCapture log;
    EXPECT_FALSE(m_Scenes->LoadScene("Nowhere", {}));
    // With two scenes listed, the valid indices are 0 and 1, so 5 lies above the range and -1
    // below it.
    EXPECT_FALSE(m_Scenes->LoadScene(5, {}));
    EXPECT_FALSE(m_Scenes->LoadSceneAsync(-1, {}, {}, true));
    EXPECT_TRUE(log.HasError("'Nowhere' is not in the build list"));
    EXPECT_TRUE(log.HasError("no scene at build index 5"));
    EXPECT_TRUE(HasRoot("StartRoot"));
}

TEST_F(SceneMgrTest, AsyncLoadCountsOnePerFrameAndRepeatsTheLastValueBeforeFinishing)
{
    ASSERT_TRUE(m_Scenes->LoadSceneAsync(
        "Battle", Recorder(), [this] { ++m_Finished; }, true));
    // The first value, 0, is reported inside the call, before any frame has run.
    ASSERT_EQ(m_Progress, (std::vector<int>{0}));

    m_App.RunFrames(1);
    EXPECT_EQ(m_Progress.back(), 1);
    m_App.RunFrames(99);
    // One frame and then 99 more give 100 values, which with the initial 0 makes 101, each equal
    // to its own index.
    ASSERT_EQ(m_Progress.size(), 101u);
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(m_Progress[static_cast<std::size_t>(i)], i);
    EXPECT_FALSE(HasRoot("BattleRoot")) << "not active before the pause";

    ASSERT_TRUE(m_App.RunUntil([this] { return m_Finished > 0; }, 120));
    EXPECT_EQ(m_Progress.size(), 102u);
    EXPECT_EQ(m_Progress.back(), 100) << "the last value once more after the pause";
    EXPECT_TRUE(HasRoot("BattleRoot"));
    EXPECT_FALSE(HasRoot("StartRoot"));
    EXPECT_TRUE(m_Scenes->AsyncOperation->isDone());
    // The extra frames would bring out a second completion call.
    m_App.RunFrames(60);
    EXPECT_EQ(m_Finished, 1);
}

TEST_F(SceneMgrTest, InactiveLoadWaitsForComeInScene)
{
    ASSERT_TRUE(m_Scenes->LoadSceneAsync(
        1, Recorder(), [this] { ++m_Finished; }, false));
    // Four seconds are enough for the count to reach 100, yet the load stays at 0.9 and Battle
    // stays out until ComeInScene lets it in.
    m_App.RunSeconds(4.0);
    EXPECT_EQ(m_Finished, 0);
    EXPECT_FALSE(HasRoot("BattleRoot"));
    EXPECT_FLOAT_EQ(m_Scenes->AsyncOperation->progress(), 0.9f);
    EXPECT_EQ(m_Progress.back(), 100);

    m_Scenes->ComeInScene();
    ASSERT_TRUE(m_App.RunUntil([this] { return m_Finished > 0; }, 5));
    EXPECT_TRUE(HasRoot("BattleRoot"));
}

TEST_F(SceneMgrTest, FailingProgressHandlerIsLoggedAndTheCountGoesOn)
{
    testing_support::LogCapture log;
    engine::HandlerList<int> progress = Recorder();
    progress.Add(
        [](int value)
        {
            if (value == 3) throw std::runtime_error("bad handler");
        });
    // Added behind the handler that throws, this one shows by its -3 that the handlers after a
    // failure are still called for the same value.
    progress.Add(
        [this](int value)
        {
            if (value == 3) m_Progress.push_back(-3);
        });
    ASSERT_TRUE(m_Scenes->LoadSceneAsync(1, progress, {}, true));
    m_App.RunFrames(5);
    EXPECT_EQ(m_Progress, (std::vector<int>{0, 1, 2, 3, -3, 4, 5}));
    EXPECT_TRUE(log.HasError("action通知异常-->bad handler"));
}

TEST_F(SceneMgrTest, ASecondAsyncLoadReplacesTheFirst)
{
    int firstFinished = 0;
    // The first load gets no progress handler, so whatever lands in m_Progress comes from the
    // second one.
    ASSERT_TRUE(m_Scenes->LoadSceneAsync(
        1, {}, [&firstFinished] { ++firstFinished; }, true));
    m_App.RunFrames(10);
    ASSERT_TRUE(m_Scenes->LoadSceneAsync(
        0, Recorder(), [this] { ++m_Finished; }, true));
    ASSERT_TRUE(m_App.RunUntil([this] { return m_Finished > 0; }, 300));
    // Time for a late completion of the replaced load to show itself in firstFinished.
    m_App.RunFrames(60);
    EXPECT_EQ(firstFinished, 0);
    EXPECT_EQ(m_Finished, 1);
    EXPECT_TRUE(HasRoot("StartRoot"));
    EXPECT_FALSE(HasRoot("BattleRoot"));
    EXPECT_EQ(m_Progress.front(), 0);
    // The values 0 to 100 and the repeated 100 make 102, the same as for a load that runs alone.
    EXPECT_EQ(m_Progress.size(), 102u);
}

} // namespace
