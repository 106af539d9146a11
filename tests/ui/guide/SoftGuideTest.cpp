/*
 * Follows a soft guide hint from the main task to the hand on the screen. FakeMainTasks announces
 * a task id and whether it is done, and SoftGuideMgr finds the table row for the two and raises
 * the hide and show events. SoftGuideIndicator then looks up the locator registered for the row's
 * task type and shows the hand for the receive state, 0 for open and 1 for done. SoftGuideMgr
 * reacts to tasks only after Init, and a locator has to be announced before the hint that needs
 * it.
 */
#include "FakeMainTasks.h"
#include "GuideFixture.h"

#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIContent.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tables/rows/SoftGuideTable.h"
#include "ui/guide/GuideComponents.h"
#include "ui/guide/ISoftGuideMainTaskSource.h"
#include "ui/guide/SoftGuideIndicator.h"
#include "ui/guide/SoftGuideLocator.h"
#include "ui/guide/SoftGuideMgr.h"
#include "ui/startup/UIComponentTypes.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <optional>

namespace guide_test
{
namespace
{

using LumoFrameWork::EventManager;
using TaskType = GameEnum::TaskType;

// The guide's fixture tables plus the game's soft-guide indicator template.
class SoftGuideContent : public GuideContent
{
public:
    SoftGuideContent()
        : GuideContent("soft-guide", "widgets/SoftGuideIndicator", "widgets/SoftGuideIndicator.json")
    {
    }
};

// A 1080 × 1920 canvas seen through a UI camera, so canvas units are screen pixels around the
// screen's centre, with the real indicator stretched over it and a soft guide listening to a
// stand-in main-task manager.
class SoftGuideTest : public GuideFixture
{
protected:
    std::filesystem::path ContentRoot() override { return m_Content.Root(); }

    void SetUp() override
    {
        // The template names its components by type, so the types are registered before anything
        // is instantiated from it.
        engine::UIContent::Register();
        UIComponentTypes::Register();
        GuideComponents::Register();
        GuideFixture::SetUp();
        if (HasFatalFailure()) return;

        engine::GameObject* cameraObject = engine::GameObject::Create("UICamera");
        cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -100.0f});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(1920.0f / 200.0f);
        auto* canvas = m_Canvas->GetComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        auto* scaler = m_Canvas->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});

        const auto handle =
            engine::ContentSystem::LoadSync<engine::TemplateAsset>("widgets/SoftGuideIndicator");
        ASSERT_NE(handle.Result(), nullptr);
        // The loaded template is needed only to make this copy, so the handle is released right
        // after it and not before.
        m_IndicatorObject = engine::Instantiate(*handle.Result(), m_Canvas);
        handle.Release();
        ASSERT_NE(m_IndicatorObject, nullptr);
        m_Indicator = m_IndicatorObject->GetComponent<SoftGuideIndicator>();
        ASSERT_NE(m_Indicator, nullptr);
        // The receive state is used as the index into the hands, so there has to be one for 0 and
        // one for 1.
        ASSERT_EQ(m_Indicator->m_Hands.size(), 2u);

        // Written to the log as type and receive, so an open task of type 1002 reads show:1002:0.
        m_Releases.push_back(EventManager::ShowSoftGuideEvent.Subscribe(
            [this](TaskType type, int receive)
            { m_Events.Record("show", static_cast<int>(type), receive); }));
        m_Releases.push_back(EventManager::HideSoftGuideEvent.Subscribe([this] { m_Events.Record("hide"); }));

        Injection::Injector injector(m_Context);
        m_Soft.InjectMembers(injector);
        m_Soft.mainTaskMgr = &m_Tasks;
        RunFrames(1);
    }

    void TearDown() override
    {
        // The manager stops listening before the canvas goes. One test has already disposed it by
        // now, so a second Dispose has to do no harm.
        m_Soft.Dispose();
        engine::GameObject::Destroy(m_Canvas);
        // Runs a frame so that the indicator and the locators are really gone before the base
        // fixture takes down the rest.
        m_App.RunFrames(1);
        GuideFixture::TearDown();
    }

    // A 200 × 100 control at (x, y) of the canvas, marked for the task type.
    SoftGuideLocator* MakeLocator(TaskType type, float x, float y, const std::string& name = "Control")
    {
        engine::GameObject* object = engine::GameObject::CreateUI(name, m_Canvas);
        object->GetRectTransform()->SetAnchoredPosition({x, y});
        object->GetRectTransform()->SetSizeDelta({200.0f, 100.0f});
        auto* locator = object->AddComponent<SoftGuideLocator>();
        // Has to be set before the frame below, because the locator announces itself under this
        // type when it starts.
        locator->taskType = type;
        RunFrames(1); // it announces itself when it starts
        return locator;
    }

    engine::GameObject* Hand(int receive) const
    {
        return m_IndicatorObject->Find("Hand" + std::to_string(receive));
    }
    bool HandShown(int receive) const { return Hand(receive)->ActiveInHierarchy(); }
    engine::Vector3 HandAt(int receive) const { return Hand(receive)->GetRectTransform()->LocalPosition(); }

    static void ExpectAt(engine::Vector3 actual, float x, float y)
    {
        // Half a unit of tolerance covers rounding on the way through the camera. Depth is not
        // compared here.
        EXPECT_NEAR(actual.x, x, 0.5f);
        EXPECT_NEAR(actual.y, y, 0.5f);
    }

    SoftGuideContent m_Content;
    // Declared before m_Soft, which keeps a plain pointer to it. Members are destroyed in reverse
    // order, so the source outlives its user.
    FakeMainTasks m_Tasks;
    SoftGuideMgr m_Soft;
    engine::GameObject* m_IndicatorObject = nullptr;
    SoftGuideIndicator* m_Indicator = nullptr;
};

TEST_F(SoftGuideTest, TheTemplatesHandsStartHiddenAndTheIndicatorIdle)
{
    EXPECT_FALSE(HandShown(0));
    EXPECT_FALSE(HandShown(1));
    EXPECT_EQ(m_Indicator->m_Hands[0].Get(), Hand(0)->GetRectTransform());
    EXPECT_EQ(m_Indicator->m_Hands[1].Get(), Hand(1)->GetRectTransform());
    EXPECT_EQ(m_Indicator->m_CurrentLocator.Get(), nullptr);
}

TEST_F(SoftGuideTest, TheLocatorMeasuresItsControlInTheRootCanvasSpace)
{
    SoftGuideLocator* locator = MakeLocator(TaskType::ChallengeLevel1002, 100.0f, -300.0f);
    locator->Refresh();
    ExpectAt(locator->center, 100.0f, -300.0f);
    ExpectAt(locator->size, 200.0f, 100.0f);
    EXPECT_EQ(locator->center.z, 0.0f);
}

TEST_F(SoftGuideTest, AnEarlyLocatorIsMeasuredWhenItIsCreated)
{
    engine::GameObject* object = engine::GameObject::CreateUI("Early", m_Canvas);
    object->GetRectTransform()->SetAnchoredPosition({-50.0f, 80.0f});
    object->GetRectTransform()->SetSizeDelta({120.0f, 60.0f});
    object->SetActive(false);
    auto* locator = object->AddComponent<SoftGuideLocator>();
    locator->early = true;
    object->SetActive(true); // awakes now, with its setting in place
    // No frame runs between waking and this check, so an early locator has to measure itself on
    // waking and not when it starts.
    ExpectAt(locator->center, -50.0f, 80.0f);
    ExpectAt(locator->size, 120.0f, 60.0f);
}

TEST_F(SoftGuideTest, ALocatorWithoutCanvasKeepsItsMeasures)
{
    engine::GameObject* object = engine::GameObject::CreateUI("Loose");
    auto* locator = object->AddComponent<SoftGuideLocator>();
    locator->center = {7.0f, 8.0f, 0.0f};
    locator->Refresh();
    ExpectAt(locator->center, 7.0f, 8.0f);
    // Without a canvas there is no space to convert into, and the result is the zero vector.
    EXPECT_EQ(SoftGuideLocator::WorldToScreenToLocal(nullptr, {1.0f, 2.0f, 3.0f}), engine::Vector3());
    // This object is not a child of the canvas, so TearDown would not remove it.
    engine::GameObject::Destroy(object);
}

TEST_F(SoftGuideTest, ALocatorsTemplateSettingsNameItsTaskType)
{
    struct Case
    {
        const char* settings;
        TaskType type;
        bool early;
        bool logged;
    };
    // The three cases are a known type, a missing one and an unknown number. The last two both
    // give None, but only the unknown number is reported as an error.
    for (const Case& c :
         {Case{R"({"taskType": 1026, "early": true})", TaskType::FinishMainTaskCount1026, true, false},
          Case{R"({})", TaskType::None, false, false},
          Case{R"({"taskType": 5})", TaskType::None, false, true}})
    {
        // Made anew for each case, so an error from one case cannot count for the next.
        testing_support::LogCapture log;
        const std::string text = std::string(R"({"name": "Marked", "ui": true, "components": [)") +
                                 R"({"type": "SoftGuideLocator", "settings": )" + c.settings + "}]}";
        const auto asset = engine::TemplateAsset::FromText(text, "Marked");
        ASSERT_NE(asset, nullptr) << c.settings;
        engine::GameObject* object = engine::Instantiate(*asset, m_Canvas);
        ASSERT_NE(object, nullptr) << c.settings;
        const auto* locator = object->GetComponent<SoftGuideLocator>();
        ASSERT_NE(locator, nullptr) << c.settings;
        EXPECT_EQ(locator->taskType, c.type) << c.settings;
        EXPECT_EQ(locator->early, c.early) << c.settings;
        EXPECT_EQ(log.HasError("taskType"), c.logged) << c.settings;
        engine::GameObject::Destroy(object);
    }
}

TEST_F(SoftGuideTest, NothingShowsAtInitOnlyAtTheFirstChange)
{
    // Set before Init, so the manager finds a task waiting and still has to stay quiet until a
    // change is announced.
    m_Tasks.Set(5, false);
    m_Soft.Init();
    EXPECT_TRUE(m_Events.Events().empty());
    EXPECT_EQ(m_Soft.CurrentTable(), nullptr);
    m_Tasks.Notify();
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"show:1002:0"}));
    ASSERT_NE(m_Soft.CurrentTable(), nullptr);
    EXPECT_EQ(m_Soft.CurrentTable()->Id, 1);
}

TEST_F(SoftGuideTest, AnOpenTasksHandFollowsItsControlAndADoneTasksHandStaysAtItsTemplatePlace)
{
    SoftGuideLocator* level = MakeLocator(TaskType::ChallengeLevel1002, 100.0f, -300.0f, "Level");
    MakeLocator(TaskType::FinishMainTaskCount1026, -300.0f, -600.0f, "Take");
    // Taken before any hint, so it is the place the template gives the hand.
    const engine::Vector3 doneHandPlace = HandAt(1);
    m_Soft.Init();

    m_Tasks.Set(5, false);
    EXPECT_TRUE(HandShown(0));
    EXPECT_FALSE(HandShown(1));
    ExpectAt(HandAt(0), 100.0f, -300.0f);
    EXPECT_EQ(m_Indicator->m_CurrentLocator.Get(), level);

    level->GetGameObject()->GetRectTransform()->SetAnchoredPosition({150.0f, 200.0f});
    // The control moved without a new hint, so the frame update alone has to bring the hand along.
    RunFrames(1);
    ExpectAt(HandAt(0), 150.0f, 200.0f);

    m_Events.Clear();
    m_Tasks.Set(5, true);
    // The old hint is hidden before the new one shows. The done row names another task type, 1026,
    // in place of 1002.
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"hide", "show:1026:1"}));
    EXPECT_FALSE(HandShown(0));
    EXPECT_TRUE(HandShown(1));
    // There is a locator for 1026 at (-300, -600), and the done hand does not go to it.
    ExpectAt(HandAt(1), doneHandPlace.x, doneHandPlace.y);
    EXPECT_FALSE(m_Indicator->needUpdate);
    // Two more frames make sure that the frame update leaves the done hand where it is.
    RunFrames(2);
    ExpectAt(HandAt(1), doneHandPlace.x, doneHandPlace.y);
}

TEST_F(SoftGuideTest, ADoneTaskWithoutADoneRowOnlyHides)
{
    MakeLocator(TaskType::KillMonster1001, 0.0f, 0.0f);
    m_Soft.Init();
    m_Tasks.Set(6, false);
    ASSERT_TRUE(HandShown(0));
    m_Events.Clear();
    m_Tasks.Set(6, true);
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"hide"}));
    EXPECT_FALSE(HandShown(0));
    EXPECT_FALSE(HandShown(1));
    EXPECT_EQ(m_Indicator->m_CurrentLocator.Get(), nullptr);
    // The hidden row stays current: the same task and state raise no second hide.
    m_Events.Clear();
    m_Tasks.Notify();
    // The lookup finds no row for task 6 done, so notifying again raises a hide once more. The
    // current row remains 3, the one shown while the task was open.
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"hide"}));
    EXPECT_EQ(m_Soft.CurrentTable()->Id, 3);
}

TEST_F(SoftGuideTest, ALocatorAnnouncedAfterItsHintWaitsForTheNextHint)
{
    m_Soft.Init();
    m_Tasks.Set(5, false);
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"show:1002:0"}));
    MakeLocator(TaskType::ChallengeLevel1002, 0.0f, 0.0f);
    m_Tasks.Notify();
    // Notifying the same task in the same state finds the same row, which is already current, so
    // no second show is raised and the new locator goes unused.
    EXPECT_EQ(m_Events.Count("show:1002:0"), 1u);
    EXPECT_FALSE(HandShown(0));

    // The next hint for the same control finds it.
    m_Tasks.Set(8, false);
    // Task 8 has a row of its own, 6, for the same task type. That is a change of row, so show is
    // raised again, and this time the locator is registered.
    EXPECT_TRUE(HandShown(0));
}

TEST_F(SoftGuideTest, ASecondLocatorOfATaskTypeIsIgnoredAndItsGoingLeavesTheFirst)
{
    SoftGuideLocator* first = MakeLocator(TaskType::ChallengeLevel1002, 100.0f, 100.0f, "First");
    SoftGuideLocator* second = MakeLocator(TaskType::ChallengeLevel1002, -200.0f, -200.0f, "Second");
    EXPECT_EQ(m_Indicator->m_Locators.at(TaskType::ChallengeLevel1002).Get(), first);

    engine::GameObject::Destroy(second->GetGameObject());
    RunFrames(1);
    ASSERT_EQ(m_Indicator->m_Locators.count(TaskType::ChallengeLevel1002), 1u);
    // When a locator goes, its entry may be removed only if the entry is that very locator.
    // Removing by task type alone would drop the first one here.
    EXPECT_EQ(m_Indicator->m_Locators.at(TaskType::ChallengeLevel1002).Get(), first);

    m_Soft.Init();
    m_Tasks.Set(5, false);
    EXPECT_TRUE(HandShown(0));
    ExpectAt(HandAt(0), 100.0f, 100.0f);
}

TEST_F(SoftGuideTest, TheCurrentLocatorGoingAwayHidesTheHandAndLeavesNothingDangling)
{
    SoftGuideLocator* level = MakeLocator(TaskType::ChallengeLevel1002, 100.0f, 100.0f);
    m_Soft.Init();
    m_Tasks.Set(5, false);
    ASSERT_EQ(m_Indicator->m_CurrentLocator.Get(), level);

    engine::GameObject::Destroy(level->GetGameObject());
    RunFrames(2); // the frame update must not reach the gone locator
    EXPECT_EQ(m_Indicator->m_Locators.count(TaskType::ChallengeLevel1002), 0u);
    EXPECT_EQ(m_Indicator->m_CurrentLocator.Key(), nullptr);
    EXPECT_FALSE(HandShown(0));

    // A new control of that task type is announced and pointed at by the next hint.
    MakeLocator(TaskType::ChallengeLevel1002, -100.0f, 0.0f, "Again");
    // Task 5 would find its row still current and raise nothing, so a different task with the same
    // type is used.
    m_Tasks.Set(8, false);
    EXPECT_TRUE(HandShown(0));
    ExpectAt(HandAt(0), -100.0f, 0.0f);
}

TEST_F(SoftGuideTest, AReceiveTypeWithoutAHandShowsNothing)
{
    MakeLocator(TaskType::ChallengeLevel1002, 0.0f, 0.0f);
    // One past the last hand, one below the first and one far outside. The event is raised
    // directly, so these values reach the indicator without the manager in between.
    for (int receive : {2, -1, 100})
    {
        testing_support::LogCapture log;
        EventManager::ShowSoftGuideEvent.BroadCastEvent(TaskType::ChallengeLevel1002, receive);
        EXPECT_TRUE(log.HasError("no hand for receive type " + std::to_string(receive))) << receive;
        // A refused hint must not leave the locator as the current one, or the frame update would
        // follow it without a hand to move.
        EXPECT_EQ(m_Indicator->m_CurrentLocator.Get(), nullptr) << receive;
        EXPECT_FALSE(HandShown(0));
        EXPECT_FALSE(HandShown(1));
    }
    // A good hint after a bad one still shows.
    EventManager::ShowSoftGuideEvent.BroadCastEvent(TaskType::ChallengeLevel1002, 0);
    EXPECT_TRUE(HandShown(0));
}

TEST_F(SoftGuideTest, AHintForATaskTypeWithoutLocatorShowsNothingAndTheRowStaysCurrent)
{
    m_Soft.Init();
    m_Tasks.Set(5, false);
    EXPECT_FALSE(HandShown(0));
    EXPECT_EQ(m_Indicator->m_CurrentLocator.Get(), nullptr);
    // The manager does not learn that no hand was shown. To it the row is current, so it will not
    // raise the same hint again.
    EXPECT_EQ(m_Soft.CurrentTable()->Id, 1);
    // Hiding while idle changes nothing.
    EventManager::HideSoftGuideEvent.BroadCastEvent();
    EXPECT_FALSE(HandShown(0));
}

TEST_F(SoftGuideTest, GetTableFindsTheFirstRowOfTaskAndState)
{
    // Has to exist before Init, which reports the row with the unknown task type while it reads
    // the table.
    testing_support::LogCapture log;
    m_Soft.Init();
    EXPECT_TRUE(log.HasError("SoftGuideTable row 5 TaskType 999"));
    struct Case
    {
        std::int32_t id;
        std::int32_t receive;
        std::int32_t row; // 0: none
    };
    for (const Case& c : {Case{5, 0, 1}, Case{5, 1, 2}, Case{6, 0, 3}, Case{6, 1, 0}, Case{7, 0, 0},
                          Case{8, 0, 6}, Case{9, 0, 0}})
    {
        const SoftGuideTable* row = m_Soft.GetTable(c.id, c.receive);
        // A missing row counts as 0, so cases with and without a row share one comparison.
        EXPECT_EQ(row != nullptr ? row->Id : 0, c.row) << c.id << "/" << c.receive;
    }
    EXPECT_EQ(m_Soft.SoftGuideTables().size(), 5u);
}

TEST_F(SoftGuideTest, WithoutACurrentTaskNothingHappensAndAfterDisposeNothingIsHeard)
{
    MakeLocator(TaskType::ChallengeLevel1002, 0.0f, 0.0f);
    m_Soft.Init();
    // Announces a change with no task at all, for which neither show nor hide is raised.
    m_Tasks.Clear();
    EXPECT_TRUE(m_Events.Events().empty());

    m_Soft.Dispose();
    // Dispose drops the pointer to the task source as well as the subscription, so the change
    // below is not heard.
    EXPECT_EQ(m_Soft.mainTaskMgr, nullptr);
    m_Tasks.Set(5, false);
    EXPECT_TRUE(m_Events.Events().empty());
    EXPECT_FALSE(HandShown(0));
}

TEST_F(SoftGuideTest, AGoneIndicatorHearsNoMoreHints)
{
    MakeLocator(TaskType::ChallengeLevel1002, 0.0f, 0.0f);
    engine::GameObject::Destroy(m_IndicatorObject);
    RunFrames(1);
    m_Soft.Init();
    m_Tasks.Set(5, false); // would reach a destroyed indicator if it were still subscribed
    // The manager does not depend on the indicator: it still raises the hint, and only the test's
    // listener records it.
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"show:1002:0"}));
    // A locator that starts now announces itself with no indicator to hear it, and that has to
    // pass without harm.
    MakeLocator(TaskType::FinishMainTaskCount1026, 0.0f, 0.0f, "Late");
}

} // namespace
} // namespace guide_test
