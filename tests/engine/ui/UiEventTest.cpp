/*
 * Drives touches through the headless backend and checks which UI object answers them, and with
 * which events. A test builds canvases, images and buttons with the fixture's builders, then
 * queues touches or calls Tap, and frames must run before the results are read. Results come back
 * through click counters captured by reference, or through an event recorder that logs names in
 * order. The small components below are attached by single tests to log pointer events or to
 * accept and refuse raycast points.
 */
#include "UiTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/IRaycastFilter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "support/EventRecorder.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTest;

namespace
{

// Records the pointer events its object takes.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler
{
public:
    // Borrowed from the test and dereferenced without a null check, so it must be set before the
    // first pointer event reaches this object.
    testing_support::EventRecorder* recorder = nullptr;
    void OnPointerDown(PointerEventData&) override { recorder->Record("down", GetGameObject()->Name()); }
    void OnPointerUp(PointerEventData&) override { recorder->Record("up", GetGameObject()->Name()); }
    void OnPointerClick(PointerEventData&) override { recorder->Record("click", GetGameObject()->Name()); }
    void OnPointerEnter(PointerEventData&) override { recorder->Record("enter", GetGameObject()->Name()); }
    void OnPointerExit(PointerEventData&) override { recorder->Record("exit", GetGameObject()->Name()); }
};

// Refuses touches on the left half of its rectangle.
class LeftHalfFilter : public Component, public IRaycastFilter
{
public:
    // The limit is a fixed screen x, the centre of the 1080 wide screen, so it halves only objects
    // centred there. Canvas x -100 becomes 440 and is refused; 100 becomes 640 and passes, as does
    // exactly 540.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera*) override
    {
        return screenPoint.x >= 540.0f;
    }
};

// Asks for a raycast of its own while the event system's raycast is running.
class RaycastingFilter : public Component, public IRaycastFilter
{
public:
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera*) override
    {
        // The nested raycast reaches this same filter again. Answering at once ends the recursion,
        // and answering true keeps this object among the nested hits.
        if (m_Inside) return true;
        m_Inside = true;
        std::vector<RaycastResult> nested;
        EventSystem::Current()->RaycastAll(screenPoint, nested);
        // Overwritten by each outer call, so it holds the count of the latest nested raycast, not
        // a sum.
        nestedHits = nested.size();
        m_Inside = false;
        return true;
    }
    std::size_t nestedHits = 0;

private:
    bool m_Inside = false;
};

// The listener keeps a reference to the counter, so the caller's int must live as long as clicks
// can still arrive. The button shares its object with an image, which gives touches something to
// hit.
Button* MakeButton(const std::string& name, GameObject* parent, Vector2 position, Vector2 size, int& clicks)
{
    Image* image = UiTest::MakeImage(name, parent, position, size);
    auto* button = image->GetGameObject()->AddComponent<Button>();
    button->OnClick().AddListener([&clicks] { ++clicks; });
    return button;
}

} // namespace

// The button spans -100 to 100 across and -50 to 50 up. So x = 150 misses it by 50 units, while
// (-99, 49) is one unit inside its corner.
TEST_F(UiTest, TapOnButtonClicksAndTapBesideItDoesNot)
{
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Button", canvas, {0, 0}, {200, 100}, clicks);

    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    Tap(Screen({150, 0}));
    EXPECT_EQ(clicks, 1);
    Tap(Screen({-99, 49}));
    EXPECT_EQ(clicks, 2);
}

// The press lands on the button's centre and the release at (400, 400), well past its edges at 100
// and 50. The touches are queued by hand because Tap presses and releases at one point.
TEST_F(UiTest, ReleaseAwayFromThePressedButtonDoesNotClick)
{
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Button", canvas, {0, 0}, {200, 100}, clicks);
    Backend().QueueTouch({0, PointerPhase::Down, Screen({0, 0})});
    Backend().QueueTouch({0, PointerPhase::Up, Screen({400, 400})});
    Backend().RunFrames(3);
    EXPECT_EQ(clicks, 0);
}

// Two counters are needed: the first shows that the button itself stays quiet, the second that the
// touch isn't handed on to the larger button underneath.
TEST_F(UiTest, NotInteractableButtonTakesTheTouchButDoesNotClick)
{
    GameObject* canvas = MakeCanvas("Canvas");
    int below = 0;
    int clicks = 0;
    MakeButton("Below", canvas, {0, 0}, {400, 400}, below);
    Button* button = MakeButton("Button", canvas, {0, 0}, {200, 100}, clicks);
    button->SetInteractable(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below, 0);
}

TEST_F(UiTest, HigherSortingOrderCanvasTakesTheTouch)
{
    int low = 0;
    int high = 0;
    // The higher canvas is made first, so hierarchy order alone would favour the other one.
    MakeButton("High", MakeCanvas("HighCanvas", 10), {0, 0}, {300, 300}, high);
    // Both buttons cover the same 300 x 300 square in the centre, so only the canvases' sorting
    // orders, 10 against 5, can decide.
    MakeButton("Low", MakeCanvas("LowCanvas", 5), {0, 0}, {300, 300}, low);
    Tap(Screen({0, 0}));
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}

// Both rectangles are identical and share one canvas, which leaves sibling order as the only
// difference between them.
TEST_F(UiTest, LaterSiblingIsOnTopWithinACanvas)
{
    GameObject* canvas = MakeCanvas("Canvas");
    int first = 0;
    int second = 0;
    MakeButton("First", canvas, {0, 0}, {300, 300}, first);
    MakeButton("Second", canvas, {0, 0}, {300, 300}, second);
    Tap(Screen({0, 0}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(UiTest, CanvasGroupThatDoesNotBlockLetsTouchesThrough)
{
    int below = 0;
    int above = 0;
    MakeButton("Below", MakeCanvas("BelowCanvas", 0), {0, 0}, {300, 300}, below);
    GameObject* top = MakeCanvas("TopCanvas", 10);
    // The group sits on the canvas object, above the button in the hierarchy, so its setting has
    // to reach down to a child.
    auto* group = top->AddComponent<CanvasGroup>();
    MakeButton("Above", top, {0, 0}, {300, 300}, above);

    group->SetBlocksRaycasts(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);

    // With blocking back on, the same tap must go to the upper button. The lower counter staying
    // at 1 shows that the touch no longer passes through.
    group->SetBlocksRaycasts(true);
    Tap(Screen({0, 0}));
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

// Each component is switched off while the other is on, so each is shown to be enough to stop
// touches. The last tap, with both on, proves the button was reachable all along and the zeros
// weren't a layout mistake.
TEST_F(UiTest, DisabledCanvasOrRaycasterTakesNoTouch)
{
    GameObject* canvasObject = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Button", canvasObject, {0, 0}, {200, 200}, clicks);
    canvasObject->GetComponent<Canvas>()->SetEnabled(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    canvasObject->GetComponent<Canvas>()->SetEnabled(true);
    canvasObject->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    canvasObject->GetComponent<GraphicRaycaster>()->SetEnabled(true);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, EventsBubbleToTheNearestHandlerUpTheParents)
{
    testing_support::EventRecorder recorder;
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {400, 400});
    panel->AddComponent<PointerProbe>()->recorder = &recorder;
    // The icon has an image but no handlers, and the panel has handlers but no image. The touch
    // therefore hits the icon, and the events must climb to its parent.
    MakeImage("Icon", panel, {0, 0}, {100, 100});
    Tap(Screen({0, 0}));
    // The whole sequence is compared, so order matters too: enter comes before down, click follows
    // up, and exit comes last, once the finger has lifted.
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"enter:Panel", "down:Panel", "up:Panel",
                                                           "click:Panel", "exit:Panel"}));
}

TEST_F(UiTest, RaycastFilterRefusingAPointLetsTheTouchFallThrough)
{
    GameObject* canvas = MakeCanvas("Canvas");
    int below = 0;
    int above = 0;
    MakeButton("Below", canvas, {0, 0}, {400, 400}, below);
    Button* top = MakeButton("Above", canvas, {0, 0}, {400, 400}, above);
    // The filter goes on the same object as the upper image, whose hits it is to judge. The taps
    // at -100 and 100 fall on either side of its limit.
    top->GetGameObject()->AddComponent<LeftHalfFilter>();
    Tap(Screen({-100, 0}));
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 1);
    Tap(Screen({100, 0}));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(UiTest, FilterThatRaycastsDuringARaycastGetsItsOwnListAndTheOuterOneGoesOn)
{
    GameObject* canvas = MakeCanvas("Canvas");
    int below = 0;
    int above = 0;
    MakeButton("Below", canvas, {0, 0}, {400, 400}, below);
    Button* top = MakeButton("Above", canvas, {0, 0}, {400, 400}, above);
    auto* filter = top->GetGameObject()->AddComponent<RaycastingFilter>();
    // RaycastAll is called directly here, not from a frame, so one frame runs first to take the
    // new objects through an update.
    Backend().RunFrames(1);
    std::vector<RaycastResult> hits;
    EventSystem::Current()->RaycastAll(Screen({0, 0}), hits);
    // Exactly two hits, one for each button image: the nested raycast, which ran in the middle of
    // this one, neither added to the outer list nor cleared it.
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_GE(filter->nestedHits, 2u);
    // The filter also runs on the event system's ordinary touch path, and the top button must
    // still win there.
    Tap(Screen({0, 0}));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
}

TEST_F(UiTest, ImageThatTakesNoTouchesIsSkipped)
{
    GameObject* canvas = MakeCanvas("Canvas");
    int below = 0;
    MakeButton("Below", canvas, {0, 0}, {400, 400}, below);
    // As the later sibling, the decoration lies over the whole button and would take the tap if it
    // were still a raycast target.
    MakeImage("Decoration", canvas, {0, 0}, {400, 400})->SetRaycastTarget(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(below, 1);
}

TEST_F(UiTest, ButtonInsideScrollViewClicksOnTapAndScrollsWithoutClickOnDrag)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* view = MakeRect("ScrollView", canvas, {0, 0}, {600, 800});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* viewport = MakeRect("Viewport", view, {0, 0}, {600, 800});
    viewport->AddComponent<RectMask2D>();
    GameObject* content = MakeRect("Content", viewport, {0, 0}, {600, 3000});
    RectTransform* contentRect = content->GetRectTransform();
    // With the anchors on the viewport's top edge and the pivot on the content's own top edge, an
    // anchored y of 0 shows the start of the content, and scrolling on makes y grow. The width
    // stretches with the viewport, hence a size delta of 0 in x.
    contentRect->SetAnchorMin({0, 1});
    contentRect->SetAnchorMax({1, 1});
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetSizeDelta({0, 3000});
    contentRect->SetAnchoredPosition({0, 0});
    scroll->SetContent(contentRect);
    scroll->SetViewport(viewport->GetRectTransform());
    scroll->SetHorizontal(false);

    int clicks = 0;
    // The button sits in the middle of the visible part of the content.
    Image* buttonImage = MakeImage("Button", content, {0, 0}, {300, 120});
    RectTransform* buttonRect = buttonImage->GetRectTransform();
    buttonRect->SetAnchorMin({0.5f, 1.0f});
    buttonRect->SetAnchorMax({0.5f, 1.0f});
    // The viewport's top is 400 above the screen centre, so 400 below the content's top puts the
    // button exactly where the tap and the drag begin.
    buttonRect->SetAnchoredPosition({0, -400});
    buttonImage->GetGameObject()->AddComponent<Button>()->OnClick().AddListener([&clicks] { ++clicks; });

    Backend().RunFrames(1);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // A tap must leave the content where it was, which also gives the drag below a known start of
    // 0.
    EXPECT_FLOAT_EQ(contentRect->AnchoredPosition().y, 0.0f);

    // The finger moves up 300 units, and the check asks for more than 250, which leaves room for
    // movement used up before the drag starts. Twelve frames for ten steps let the release be
    // handled too, as the last check confirms.
    Backend().Drag(Screen({0, 0}), Screen({0, 300}), 10);
    Backend().RunFrames(12);
    EXPECT_EQ(clicks, 1) << "a drag is not a click";
    EXPECT_GT(contentRect->AnchoredPosition().y, 250.0f) << "the drag reached the scroll view";
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(UiTest, ScrollViewClipsTouchesOutsideItsViewport)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* viewport = MakeRect("Viewport", canvas, {0, 0}, {400, 400});
    viewport->AddComponent<RectMask2D>();
    int clicks = 0;
    // Half of the button hangs out of the viewport, below it.
    MakeButton("Button", viewport, {0, -200}, {200, 200}, clicks);
    // The viewport reaches down to y = -200 and the button from -100 to -300. So -250 is on the
    // button but clipped away, while -150 is inside both.
    Tap(Screen({0, -250}));
    EXPECT_EQ(clicks, 0);
    Tap(Screen({0, -150}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, WithMultiTouchOffASecondFingerIsIgnored)
{
    GameObject* canvas = MakeCanvas("Canvas");
    int left = 0;
    int right = 0;
    MakeButton("Left", canvas, {-300, 0}, {200, 200}, left);
    MakeButton("Right", canvas, {300, 0}, {200, 200}, right);
    Events().SetMultiTouchEnabled(false);
    // Both presses go in as one batch, so the fingers are down together. Finger 0 is on the left
    // button and finger 1 on the right.
    Backend().QueueTouches(
        {{0, PointerPhase::Down, Screen({-300, 0})}, {1, PointerPhase::Down, Screen({300, 0})}});
    Backend().QueueTouches(
        {{0, PointerPhase::Up, Screen({-300, 0})}, {1, PointerPhase::Up, Screen({300, 0})}});
    Backend().RunFrames(3);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);

    // The same touches with the setting on add one click to each button: left goes from 1 to 2 and
    // right from 0 to 1.
    Events().SetMultiTouchEnabled(true);
    Backend().QueueTouches(
        {{0, PointerPhase::Down, Screen({-300, 0})}, {1, PointerPhase::Down, Screen({300, 0})}});
    Backend().QueueTouches(
        {{0, PointerPhase::Up, Screen({-300, 0})}, {1, PointerPhase::Up, Screen({300, 0})}});
    Backend().RunFrames(3);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 1);
}

TEST_F(UiTest, EventTriggerPassesEachKindToItsCallbacks)
{
    GameObject* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Area", canvas, {0, 0}, {400, 400});
    auto* trigger = image->GetGameObject()->AddComponent<EventTrigger>();
    testing_support::EventRecorder recorder;
    trigger->Listeners(EventTriggerType::BeginDrag).Add([&](PointerEventData&) { recorder.Record("begin"); });
    trigger->Listeners(EventTriggerType::Drag)
        .Add([&](PointerEventData& data) { recorder.Record("drag", data.position.x); });
    trigger->Listeners(EventTriggerType::EndDrag).Add([&](PointerEventData&) { recorder.Record("end"); });
    trigger->Listeners(EventTriggerType::PointerClick)
        .Add([&](PointerEventData&) { recorder.Record("click"); });
    // Released over the object that took both the press and the drag: it is also a click.
    Backend().Drag(Screen({0, 0}), Screen({100, 0}), 2);
    Backend().RunFrames(5);
    // Two steps over 100 units stop at 50 and 100, which is 590 and 640 on screen. Click comes
    // before the end of the drag.
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"begin", "drag:590", "drag:640", "click", "end"}));
    recorder.Clear();
    // The area's right edge is at 200 units, or 740 on screen. This drag ends at 940, outside it,
    // so the drag still ends but there is no click.
    Backend().Drag(Screen({0, 0}), Screen({400, 0}), 2);
    Backend().RunFrames(5);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"begin", "drag:740", "drag:940", "end"}));
}

TEST_F(UiTest, PressedObjectDestroyedDuringThePressIsForgotten)
{
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button = MakeButton("Button", canvas, {0, 0}, {200, 200}, clicks);
    Backend().QueueTouch({0, PointerPhase::Down, Screen({0, 0})});
    // The press must be handled in a frame of its own before the object goes, and one more frame
    // runs after Destroy. The release then comes at the same point with the button gone.
    Backend().RunFrames(1);
    GameObject::Destroy(button->GetGameObject());
    Backend().RunFrames(1);
    Backend().QueueTouch({0, PointerPhase::Up, Screen({0, 0})});
    Backend().RunFrames(2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, PointerEventsCarryTheScreenPositionAndTheEventCamera)
{
    GameObject* cameraObject = GameObject::Create("UICamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    cameraObject->GetTransform()->SetPosition({0, 0, -100});
    GameObject* canvas = MakeCanvas("CameraCanvas");
    canvas->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->GetComponent<Canvas>()->SetWorldCamera(camera);
    Image* image = MakeImage("Area", canvas, {-300, 500}, {100, 100});
    GameObject* overlay = MakeCanvas("Overlay", 1);
    Image* front = MakeImage("Front", overlay, {300, 0}, {100, 100});

    struct Seen
    {
        Vector2 position;
        const Camera* press = nullptr;
        const Camera* enter = nullptr;
        int clicks = 0;
    };
    auto record = [](Seen& seen)
    {
        // The returned callback writes into the caller's Seen through a reference, so both Seen
        // objects must outlive the taps.
        return [&seen](PointerEventData& data)
        {
            seen.position = data.position;
            seen.press = data.PressEventCamera();
            seen.enter = data.EnterEventCamera();
            ++seen.clicks;
        };
    };
    Seen behind;
    Seen onTop;
    image->GetGameObject()
        ->AddComponent<EventTrigger>()
        ->Listeners(EventTriggerType::PointerClick)
        .Add(record(behind));
    front->GetGameObject()
        ->AddComponent<EventTrigger>()
        ->Listeners(EventTriggerType::PointerClick)
        .Add(record(onTop));

    // The image's centre is at (240, 1460) on screen. Tapping 10 units off in x and y shows that
    // the event carries the touch point, not the object's centre.
    Tap({250, 1450});
    ASSERT_EQ(behind.clicks, 1);
    EXPECT_EQ(behind.position, Vector2(250, 1450));
    EXPECT_EQ(behind.press, camera);
    EXPECT_EQ(behind.enter, camera);

    Tap(Screen({300, 0}));
    // This has to hold before the camera is checked: the press field starts as null, so without a
    // click the next check would pass for nothing.
    ASSERT_EQ(onTop.clicks, 1);
    EXPECT_EQ(onTop.press, nullptr) << "an overlay canvas has no event camera";
    EXPECT_EQ(behind.clicks, 1);
}
