/*
 * Checks scroll views, sliders, toggles and buttons, both through their setters and through
 * simulated touches. Each test builds its widget tree in code with the fixture's builders, then
 * compares values, positions and colours. Changes made by setters are mostly read back at once,
 * while touches, gliding and springing need frames to run first.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTest;

namespace
{

// A vertical scroll view 400 high over content 1400 high, anchored at the top.
struct Scroller
{
    // Both pointers are borrowed: the objects belong to the running app, not to this struct.
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

// The view is its own window here, as no viewport is set, so the content can travel 1400 - 400 =
// 1000 units. The image on the view gives drags something to hit.
Scroller MakeScroller(GameObject* canvas, ScrollRect::MovementType movement)
{
    Scroller s;
    GameObject* view = UiTest::MakeRect("View", canvas, {0, 0}, {400, 400});
    view->AddComponent<Image>();
    s.scroll = view->AddComponent<ScrollRect>();
    s.scroll->SetHorizontal(false);
    s.scroll->SetMovementType(movement);
    GameObject* content = UiTest::MakeRect("Content", view, {0, 0}, {400, 1400});
    s.content = content->GetRectTransform();
    s.content->SetAnchorMin({0, 1});
    s.content->SetAnchorMax({1, 1});
    s.content->SetPivot({0.5f, 1});
    s.content->SetSizeDelta({0, 1400});
    s.scroll->SetContent(s.content);
    return s;
}

} // namespace

TEST_F(UiTest, ScrollRectNormalizedPositionRunsFromBottomToTop)
{
    Scroller s = MakeScroller(MakeCanvas("Canvas"), ScrollRect::MovementType::Elastic);
    // No frame runs in this test, so the layout is brought up to date by hand before the first
    // position is read.
    UISystem::UpdateLayout();
    EXPECT_FLOAT_EQ(s.scroll->VerticalNormalizedPosition(), 1.0f) << "the top shows";
    s.scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(s.content->AnchoredPosition().y, 1000.0f);
    // Position 1 is the top and 0 the bottom of the 1000 units of travel, so 0.25 gives (1 - 0.25)
    // * 1000 = 750.
    s.scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(s.content->AnchoredPosition().y, 750.0f);
    EXPECT_FLOAT_EQ(s.scroll->NormalizedPosition().y, 0.25f);
}

TEST_F(UiTest, ScrollRectGlidesAfterAFlingAndReportsOncePerFrame)
{
    Scroller s = MakeScroller(MakeCanvas("Canvas"), ScrollRect::MovementType::Elastic);
    std::vector<float> reported;
    s.scroll->OnValueChanged().AddListener([&reported](Vector2 position) { reported.push_back(position.y); });
    Backend().RunFrames(1);
    // Drops whatever the first frame reported, so that only the drag and the glide are counted.
    reported.clear();
    Backend().Drag(Screen({0, -100}), Screen({0, 100}), 4);
    Backend().RunFrames(6);
    EXPECT_FALSE(s.scroll->IsDragging());
    const float afterDrag = s.content->AnchoredPosition().y;
    EXPECT_GT(s.scroll->Velocity().y, 0.0f) << "a fling keeps moving";
    Backend().RunFrames(30);
    EXPECT_GT(s.content->AnchoredPosition().y, afterDrag);
    // 36 frames have run since the list was cleared, so at one report per frame the limit of 41
    // leaves five spare.
    EXPECT_LE(reported.size(), 41u);
    EXPECT_FALSE(reported.empty());
    for (std::size_t i = 1; i < reported.size(); ++i)
        EXPECT_LE(reported[i], reported[i - 1] + 1e-4f)
            << "moving down the content lowers the normalized position";
    s.scroll->StopMovement();
    const float stopped = s.content->AnchoredPosition().y;
    Backend().RunFrames(5);
    EXPECT_FLOAT_EQ(s.content->AnchoredPosition().y, stopped);
}

TEST_F(UiTest, ElasticScrollRectSpringsBackPastItsEdge)
{
    Scroller s = MakeScroller(MakeCanvas("Canvas"), ScrollRect::MovementType::Elastic);
    Backend().RunFrames(1);
    // Pull the top edge down: the content follows less than the finger and returns.
    Backend().QueueTouch({0, PointerPhase::Down, Screen({0, 100})});
    Backend().QueueTouch({0, PointerPhase::Move, Screen({0, 80})});
    // The moves are 20 and then 180 units down. The content must end between 0 and -180, which
    // shows that it gives way but lags behind the finger.
    Backend().QueueTouch({0, PointerPhase::Move, Screen({0, -100})});
    Backend().RunFrames(3);
    const float pulled = s.content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -180.0f);
    Backend().QueueTouch({0, PointerPhase::Up, Screen({0, -100})});
    Backend().RunFrames(60);
    EXPECT_NEAR(s.content->AnchoredPosition().y, 0.0f, 0.5f);

    // The same 200 unit pull is repeated in clamped mode, where the content must not leave the
    // edge at all.
    s.scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Backend().Drag(Screen({0, 100}), Screen({0, -100}), 3);
    Backend().RunFrames(5);
    EXPECT_NEAR(s.content->AnchoredPosition().y, 0.0f, 1e-3f) << "clamped at the top edge";
}

TEST_F(UiTest, SliderValueMovesItsFillAndDraggingSetsIt)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* bar = MakeRect("Slider", canvas, {0, 0}, {400, 40});
    bar->AddComponent<Image>();
    auto* slider = bar->AddComponent<Slider>();
    GameObject* area = MakeRect("FillArea", bar, {0, 0}, {0, 0});
    // The area stretches over the whole bar, so the fill's right anchor is the same fraction as
    // the slider's value: 50 of 200 gives 0.25.
    area->GetRectTransform()->SetAnchorMin({0, 0});
    area->GetRectTransform()->SetAnchorMax({1, 1});
    GameObject* fill = MakeRect("Fill", area, {0, 0}, {0, 0});
    slider->SetFillRect(fill->GetRectTransform());
    slider->SetMinValue(0);
    slider->SetMaxValue(200);
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&values](float v) { values.push_back(v); });
    slider->SetValue(50);
    EXPECT_FLOAT_EQ(fill->GetRectTransform()->AnchorMax().x, 0.25f);
    // Out of range values are clamped before listeners hear of them: 500 is reported as 200. The
    // silent change to 20 that follows must not show up in the list.
    slider->SetValue(500);
    EXPECT_FLOAT_EQ(slider->Value(), 200.0f);
    slider->SetValueWithoutNotify(20);
    EXPECT_EQ(values, (std::vector<float>{50, 200}));
    slider->SetWholeNumbers(true);
    slider->SetValue(33.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 33.0f);

    // A press at three quarters of the bar.
    values.clear();
    // The bar runs from -200 to 200, so x = 100 is 300 / 400 of the way, or 150 of 200. The press
    // alone sets that first value, and the drag to the left end brings it to 0.
    Backend().Drag(Screen({100, 0}), Screen({-200, 0}), 2);
    Backend().RunFrames(4);
    ASSERT_GE(values.size(), 2u);
    EXPECT_FLOAT_EQ(values.front(), 150.0f);
    EXPECT_FLOAT_EQ(values.back(), 0.0f);
}

TEST_F(UiTest, CanvasGroupMakesItsButtonsNotInteractable)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {600, 600});
    auto* group = panel->AddComponent<CanvasGroup>();
    Image* image = MakeImage("Button", panel, {0, 0}, {200, 200});
    auto* button = image->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&clicks] { ++clicks; });
    // The button's own setting isn't touched; the group on its parent panel is what makes it
    // refuse the tap.
    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    EXPECT_TRUE(button->IsInteractable());
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // The tint is the renderer colour; the image keeps its own colour.
    image->SetColor(Color::Green());
    // No frame runs between this call and the checks, so the renderer colour must already hold the
    // disabled tint.
    button->SetInteractable(false);
    EXPECT_EQ(image->Color(), Color::Green());
    EXPECT_EQ(image->RendererColor(), button->Colors().disabledColor);
}

TEST_F(UiTest, ToggleGroupAllowingSwitchOffCanHaveNoneOn)
{
    GameObject* canvas = MakeCanvas("Canvas");
    auto* group = canvas->AddComponent<ToggleGroup>();
    group->SetAllowSwitchOff(true);
    auto* a = MakeImage("A", canvas, {-200, 0}, {100, 100})->GetGameObject()->AddComponent<Toggle>();
    auto* b = MakeImage("B", canvas, {200, 0}, {100, 100})->GetGameObject()->AddComponent<Toggle>();
    // The check mark is a child lying over the middle of A, where the later tap lands, so the
    // touch must still reach A's toggle.
    Image* check = MakeImage("Check", a->GetGameObject(), {0, 0}, {50, 50});
    a->SetGraphic(check);
    a->SetGroup(group);
    b->SetGroup(group);
    EXPECT_FLOAT_EQ(check->RendererColor().a, 0.0f);
    a->SetIsOn(true);
    EXPECT_FLOAT_EQ(check->RendererColor().a, 1.0f);
    // Turning B on switches A off through their shared group. Turning B off next leaves none on,
    // which the group allows because of the setting above.
    b->SetIsOn(true);
    EXPECT_FALSE(a->IsOn());
    b->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    Tap(Screen({-200, 0}));
    EXPECT_TRUE(a->IsOn());
    EXPECT_EQ(group->GetFirstActiveToggle(), a);
    group->SetAllTogglesOff(false);
    EXPECT_TRUE(group->ActiveToggles().empty());
}
