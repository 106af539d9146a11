/*
 * Covers both halves of pointing the guide at a control: the marker that measures the control and
 * reports its taps, and the GuideData built from that marker. A marker looks for a button or
 * toggle when it wakes, so a test adds that component before calling Mark. GuideData then takes
 * its centre and hole from the marker's measure. A tap goes from the control through the marker to
 * a static event, and the fixture collects the reported command ids in m_Taps.
 */
#include "core/events/EventManager.h"
#include "core/events/IRelease.h"
#include "core/GlobalEnum.h"
#include "engine/core/BuildScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/input/PointerEventData.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "ui/guide/GuideCommandItem.h"
#include "ui/guide/GuideData.h"
#include "ui/text/MyToggle.h"
#include "ui/widgets/buttons/UIButton.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using Shape = LumoFrameWork::GlobalEnum::GuideMaskShapeType;
using Decorator = LumoFrameWork::GlobalEnum::DecoratorType;

class GuideDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Canvas = engine::GameObject::CreateUI("Canvas");
        // Places the root canvas now, since the tests that measure do so without running a frame.
        m_Canvas->AddComponent<engine::Canvas>()->UpdateRootPlacement();
        m_Release = LumoFrameWork::EventManager::OnCurGuideStepActionEvent.Subscribe(
            [this](int id) { m_Taps.push_back(id); });
    }
    // The event is static and the subscription captures this fixture. Left in place, it would call
    // into a destroyed object at a later test's tap.
    void TearDown() override { m_Release->Release(); }

    engine::GameObject* MakeControl(engine::GameObject* parent, float x, float y, float w, float h)
    {
        engine::GameObject* object = engine::GameObject::CreateUI("Control", parent);
        object->GetRectTransform()->SetAnchoredPosition({x, y});
        object->GetRectTransform()->SetSizeDelta({w, h});
        // No button is added here, so each test chooses what listens for taps, including nothing
        // at all.
        object->AddComponent<engine::Image>();
        return object;
    }

    // As a template makes it: the settings are in place before the marker wakes.
    GuideCommandItem* Mark(engine::GameObject* object, int command, bool early = false)
    {
        // The scope lasts until Mark returns, so the caller gets a marker that has already woken
        // with both fields set.
        engine::BuildScope scope;
        auto* marker = object->AddComponent<GuideCommandItem>();
        marker->CommandId = command;
        marker->early = early;
        return marker;
    }

    // Declared first, so the app is built before the other members and destroyed after them.
    testing_support::HeadlessApp m_App;
    engine::GameObject* m_Canvas = nullptr;
    std::shared_ptr<LumoFrameWork::IRelease> m_Release;
    std::vector<int> m_Taps;
};

TEST_F(GuideDataTest, TheHoleOfA200By100TargetForEachShape)
{
    engine::GameObject* control = MakeControl(m_Canvas, 300.0f, -400.0f, 200.0f, 100.0f);
    control->AddComponent<UIButton>();
    GuideCommandItem* marker = Mark(control, 7);

    // The circle has to enclose the whole control, so its radius is half the diagonal, sqrt(100 *
    // 100 + 50 * 50) = 111.8034, kept in Rect.x with Rect.y at 0. CurWidth and CurHeight still
    // give the control's own size.
    const GuideData circle(static_cast<int>(Shape::Circle), static_cast<int>(Decorator::MaskDialog), marker,
                           "hi");
    EXPECT_NEAR(circle.Rect.x, 111.8034f, 1e-3f);
    EXPECT_FLOAT_EQ(circle.Rect.y, 0.0f);
    EXPECT_NEAR(circle.CenterPos().x, 300.0f, 1e-3f);
    EXPECT_NEAR(circle.CenterPos().y, -400.0f, 1e-3f);
    EXPECT_FLOAT_EQ(circle.CurWidth(), 200.0f);
    EXPECT_FLOAT_EQ(circle.CurHeight(), 100.0f);
    EXPECT_EQ(circle.UITarget(), control->GetRectTransform());
    EXPECT_EQ(circle.DialogTxt, "hi");
    EXPECT_EQ(circle.DecoratorType, static_cast<int>(Decorator::MaskDialog));

    const GuideData rect(static_cast<int>(Shape::Rect), static_cast<int>(Decorator::OnlyMask), marker, "");
    // A rectangular hole takes the control's full width and height, not halves.
    EXPECT_FLOAT_EQ(rect.Rect.x, 200.0f);
    EXPECT_FLOAT_EQ(rect.Rect.y, 100.0f);
}

TEST_F(GuideDataTest, WithoutAMarkerThePictureKeepsItsDefaults)
{
    // Shape, decorator and text are all passed in, yet none is kept when the marker is null.
    const GuideData none(static_cast<int>(Shape::Rect), static_cast<int>(Decorator::MaskDialog), nullptr,
                         "text");
    EXPECT_FLOAT_EQ(none.Rect.x, 0.0f);
    EXPECT_EQ(none.GuideMaskShapeType, 0);
    EXPECT_EQ(none.DecoratorType, 0);
    EXPECT_TRUE(none.DialogTxt.empty());
    EXPECT_EQ(none.UITarget(), nullptr);
}

TEST_F(GuideDataTest, AnEarlyMarkerKeepsItsFirstMeasureAndALateOneMeasuresEachTime)
{
    engine::GameObject* first = MakeControl(m_Canvas, 100.0f, 100.0f, 200.0f, 100.0f);
    first->AddComponent<UIButton>();
    GuideCommandItem* early = Mark(first, 1, true);
    engine::GameObject* second = MakeControl(m_Canvas, 100.0f, 100.0f, 200.0f, 100.0f);
    second->AddComponent<UIButton>();
    GuideCommandItem* late = Mark(second, 2);

    // Both controls move only after their markers woke at (100, 100), so a measure taken on waking
    // differs from a later one.
    first->GetRectTransform()->SetAnchoredPosition({-200.0f, 50.0f});
    second->GetRectTransform()->SetAnchoredPosition({-200.0f, 50.0f});
    const GuideData a(0, 2, early, "");
    const GuideData b(0, 2, late, "");
    // The early marker still answers with the x of 100 from its waking; the late one is measured
    // for this GuideData and gives -200.
    EXPECT_NEAR(a.CenterPos().x, 100.0f, 1e-3f);
    EXPECT_NEAR(b.CenterPos().x, -200.0f, 1e-3f);
    EXPECT_NEAR(b.CenterPos().y, 50.0f, 1e-3f);
}

TEST_F(GuideDataTest, AMarkerWithoutItsOwnButtonReportsTheParentButtonsTaps)
{
    engine::GameObject* button = MakeControl(m_Canvas, 0.0f, 0.0f, 300.0f, 300.0f);
    auto* uiButton = button->AddComponent<UIButton>();
    engine::GameObject* inner = MakeControl(button, 0.0f, 0.0f, 100.0f, 100.0f);
    GuideCommandItem* marker = Mark(inner, 42);
    // The inner control has no button of its own, so the search went up to the parent's.
    EXPECT_EQ(marker->itemBtn.Get(), uiButton);
    // The press is on the parent, but the id reported is that of the marker on the child.
    uiButton->Press();
    EXPECT_EQ(m_Taps, (std::vector<int>{42}));
}

TEST_F(GuideDataTest, AMarkerReportsEveryTapAndTheCreationStepRunsOnce)
{
    engine::GameObject* control = MakeControl(m_Canvas, 0.0f, 0.0f, 100.0f, 100.0f);
    auto* button = control->AddComponent<UIButton>();
    GuideCommandItem* marker = Mark(control, 5);
    // Repeats the creation step by hand. If that subscribed a second time, the two presses below
    // would report four taps.
    marker->DynamicAddAwake();
    button->Press();
    button->Press();
    EXPECT_EQ(m_Taps, (std::vector<int>{5, 5}));
}

TEST_F(GuideDataTest, AToggleMarkerReportsTheToggleAndKeepsItsOwnerNotification)
{
    engine::GameObject* control = MakeControl(m_Canvas, 0.0f, 0.0f, 100.0f, 100.0f);
    auto* toggle = control->AddComponent<MyToggle>();
    int ownerCalls = 0;
    // Set before marking, so a marker that replaced the owner's handler instead of adding to it
    // would leave ownerCalls at 0.
    toggle->OnClickEvent = [&ownerCalls](MyToggle*) { ++ownerCalls; };
    GuideCommandItem* marker = Mark(control, 31);
    EXPECT_EQ(marker->myToggle.Get(), toggle);
    engine::PointerEventData click;
    toggle->OnPointerClick(click);
    EXPECT_EQ(ownerCalls, 1);
    EXPECT_EQ(m_Taps, (std::vector<int>{31}));
}

TEST_F(GuideDataTest, AMarkerOnAControlWithNeitherButtonNorToggleIsASetupError)
{
    // Capturing starts before Mark, because the error is logged while the marker wakes.
    testing_support::LogCapture log;
    Mark(MakeControl(m_Canvas, 0.0f, 0.0f, 100.0f, 100.0f), 3);
    EXPECT_TRUE(log.HasError("has neither a button nor a toggle"));
}

TEST_F(GuideDataTest, WithoutACanvasAboveMeasuringChangesNothing)
{
    engine::GameObject* loose = engine::GameObject::CreateUI("Loose");
    loose->AddComponent<UIButton>();
    GuideCommandItem* marker = Mark(loose, 8);
    // Known values in place of an earlier measure: Refresh finds no canvas above the control and
    // must not overwrite them, not even with zeros.
    marker->center = engine::Vector3(1.0f, 2.0f, 0.0f);
    marker->size = engine::Vector2(3.0f, 4.0f);
    marker->Refresh();
    EXPECT_FLOAT_EQ(marker->center.x, 1.0f);
    EXPECT_FLOAT_EQ(marker->size.y, 4.0f);
}

TEST_F(GuideDataTest, ATinyControlIsLoggedButStillUsed)
{
    // A width of 8 is enough to bring the message, although the height is 40.
    engine::GameObject* control = MakeControl(m_Canvas, 0.0f, 0.0f, 8.0f, 40.0f);
    control->AddComponent<UIButton>();
    GuideCommandItem* marker = Mark(control, 9);
    // Made after marking, so the message it finds comes from Refresh and not from the marker's
    // waking.
    testing_support::LogCapture log;
    marker->Refresh();
    EXPECT_TRUE(log.Contains("Get Size Error lossyScale:(1.00, 1.00, 1.00), Size:(8.00, 40.00)"));
    // The message does not reject the measure: the small width is stored all the same.
    EXPECT_FLOAT_EQ(marker->size.x, 8.0f);
}

TEST_F(GuideDataTest, ADestroyedMarkerLeavesTheParentButtonClean)
{
    engine::GameObject* button = MakeControl(m_Canvas, 0.0f, 0.0f, 300.0f, 300.0f);
    auto* uiButton = button->AddComponent<UIButton>();
    engine::GameObject* inner = MakeControl(button, 0.0f, 0.0f, 100.0f, 100.0f);
    Mark(inner, 42);
    engine::GameObject::Destroy(inner);
    // Gives the destroy a frame to take effect before the press.
    m_App.RunFrames(1);
    // The button outlives the marker that listened to it. Unless the marker unsubscribes on its
    // way out, this press would still report 42.
    uiButton->Press();
    EXPECT_TRUE(m_Taps.empty());
}

} // namespace
