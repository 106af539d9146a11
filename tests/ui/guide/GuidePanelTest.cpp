/*
 * Shows guide steps on the overlay and checks what the player sees, can touch and is kept from
 * touching. A test brings the overlay up with InitOverlay, then shows a step through the guide
 * manager (StartGroup1, Tap) or straight with ShowStep, and runs frames so that the hole's tween
 * can finish. Results are read from the mask material's properties, the parts' active flags and
 * local positions, and the click counts. The order of events is read from m_Events, which is
 * cleared where only the next action matters. Positions are measured from the screen's centre.
 */
#include "GuidePanelFixture.h"

#include "core/GlobalEnum.h"
#include "engine/core/Time.h"
#include "tables/rows/GuideCommandTable.h"
#include "ui/guide/GuideCanvasRaycastFilter.h"
#include "ui/guide/HandleShadowComp.h"
#include "ui/text/MyText.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using guide_test::GuidePanelFixture;
using Events = std::vector<std::string>;
using Shape = LumoFrameWork::GlobalEnum::GuideMaskShapeType;
using Decorator = LumoFrameWork::GlobalEnum::DecoratorType;

// Adds click counting by command id to the fixture, so that a test can tell a touch that reached a
// target's button from one the overlay kept.
class GuidePanelTest : public GuidePanelFixture
{
protected:
    // Group 1 running at its first step (a circle with a dialog on command 1's target).
    void StartGroup1()
    {
        // Step 101 is expected right after InitNetData, so the unlock, the targets and the overlay
        // have to be in place before that call. An overlay set up later would miss the event that
        // opens the step.
        m_Unlock.AddUnlocked(1001);
        MakeGuide();
        RegisterTargets();
        InitOverlay();
        m_Guide->InitNetData({});
        // A failed ASSERT leaves only this helper and the calling test goes on, so later failures
        // in the same test may just follow from this one.
        ASSERT_EQ(CurrentStep(), 101);
    }

    int Clicks(std::int32_t command) const
    {
        // Uses find because operator[] is not const and would add an entry. A command that was
        // never clicked gives 0.
        const auto it = m_Clicks.find(command);
        return it == m_Clicks.end() ? 0 : it->second;
    }
    void CountClicks(GuideCommandItem* marker)
    {
        // The id is copied so that the lambda, which runs later, does not reach back into the
        // marker. It still holds this, so the button may be pressed only while the test object
        // lives.
        const std::int32_t command = marker->CommandId;
        marker->GetGameObject()->GetComponent<UIButton>()->ClickListeners().AddListener(
            [this, command] { ++m_Clicks[command]; });
    }

    std::map<std::int32_t, int> m_Clicks;
};

TEST_F(GuidePanelTest, TheTemplateHasEveryPartTheOverlayUses)
{
    EXPECT_NE(m_Mask->mask, nullptr);
    ASSERT_TRUE(m_Mask->maskMat);
    EXPECT_EQ(m_Mask->maskMat, m_Mask->mask->GetMaterial())
        << "the tweens move the material the mask draws with";
    EXPECT_NE(m_Mask->hand, nullptr);
    EXPECT_FALSE(Part("Panel/Hand")->ActiveSelf()) << "hidden at creation";
    EXPECT_NE(m_Mask->dialog, nullptr);
    EXPECT_NE(m_Mask->dialogText, nullptr);
    EXPECT_NE(m_Mask->dialogBg, nullptr);
    EXPECT_NE(m_Mask->nextBtn, nullptr);
    EXPECT_NE(m_Mask->guideCanvasRaycastFilter, nullptr);
    EXPECT_GT(m_Mask->handOffset, 0.0f) << "the offset comes with the template";
    EXPECT_NE(m_Panel->reguideBtn, nullptr);
    EXPECT_EQ(m_Panel->panel, Part("Panel"));
    EXPECT_NE(m_Panel->canvas, nullptr);
    EXPECT_NE(Part("Panel/Hand/Shadow")->GetComponent<HandleShadowComp>(), nullptr);
}

TEST_F(GuidePanelTest, TheOverlaysOwnButtonsSayWhatTheyDo)
{
    // A plain coloured block at the screen's corner tells the player nothing.
    for (const char* button : {"Panel/ReguideBtn", "Panel/Dialog/NextBtn"})
    {
        engine::GameObject* label = Part(std::string(button) + "/Label");
        // ASSERT rather than EXPECT, because the pointer is dereferenced next. A missing caption
        // then ends the test with the button's name instead of a crash.
        ASSERT_NE(label, nullptr) << button;
        auto* text = label->GetComponent<MyText>();
        ASSERT_NE(text, nullptr) << button;
        EXPECT_NE(text->m_LanguageId, 0) << button << ": a caption of the language table";
        EXPECT_FALSE(text->Text().empty()) << button;
    }
}

TEST_F(GuidePanelTest, InitClosesTheOverlayAndRegistersItsOwnTargets)
{
    MakeGuide();
    // The guide goes into the context before Init, so that Init can register the next button with
    // it as command 10001, which is looked up below.
    m_Context.Install(m_Guide.get());
    m_Panel->Init(m_Context, m_Camera);
    // Init closes the overlay like any other close, so the resume event is raised although nothing
    // was paused.
    EXPECT_EQ(m_Events.Events(), (Events{"pause:0"}));
    EXPECT_FALSE(Shown("Panel"));
    // The dialog's next button is the overlay's own target.
    GuideCommandItem* next = m_Guide->GetCommandItem(10001);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetGameObject(), Part("Panel/Dialog/NextBtn"));
    auto* canvas = m_Overlay->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->GetRenderMode(), engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->WorldCamera(), m_Camera);
    EXPECT_EQ(canvas->SortingOrder(), GuidePanel::SortingOrder);
}

TEST_F(GuidePanelTest, AStepPausesTheGameAndBlocksInputUntilTheHoleIsInPlace)
{
    StartGroup1();
    EXPECT_EQ(m_Events.Events(), (Events{"redirect:0", "open:T101", "pause:1", "block:1"}));
    EXPECT_TRUE(Shown("Panel"));
    EXPECT_TRUE(Shown("Panel/Hand"));
    EXPECT_TRUE(Shown("Panel/Dialog"));
    m_Events.Clear();
    // The hole takes more than 0.25 and at most 0.35 seconds to arrive, as the test with two steps
    // in a row pins down. Input is unblocked at that moment and not earlier.
    m_App.RunSeconds(0.35);
    EXPECT_EQ(m_Events.Events(), (Events{"block:0"}));

    // A tap on the target hides the overlay; the game stays paused until the group ends.
    m_Events.Clear();
    Tap(1);
    // The first block:1 comes from hiding and the second from the new step, so input stays blocked
    // between two steps. There is no pause:0 in between.
    EXPECT_EQ(m_Events.Events(), (Events{"hide", "block:1", "open:T102", "pause:1", "block:1"}));
    EXPECT_TRUE(Shown("Panel"));
}

TEST_F(GuidePanelTest, TheLastStepsTapClosesTheOverlayAndResumesTheGame)
{
    StartGroup1();
    GuideGroupInfo* group = m_Guide->CurGuideGroupInfo();
    // Walks to the step whose NextGuideId is 0 without tapping. Table is read again on each pass,
    // so the loop ends only because NextGuide moves the group on.
    while (group->Table->NextGuideId != 0)
        group->NextGuide();
    m_Events.Clear();
    // The command is taken from the group's current step, so the test holds however many steps the
    // group has.
    Tap(group->CommandTable->Id);
    ASSERT_TRUE(group->Finished);
    EXPECT_FALSE(Shown("Panel"));
    ASSERT_FALSE(m_Events.Events().empty());
    // Only the last event is pinned: whatever closing raises before it, the game has to be running
    // at the end.
    EXPECT_EQ(m_Events.Events().back(), "pause:0");
}

TEST_F(GuidePanelTest, OnlyTheTargetTakesATouch)
{
    GuideCommandItem* target = MakeTarget(1, 0.0f, 400.0f);
    GuideCommandItem* other = MakeTarget(2, 0.0f, -400.0f);
    CountClicks(target);
    CountClicks(other);
    InitOverlay();
    ShowStep(target, Shape::Circle, Decorator::MaskDialog);
    m_App.RunSeconds(0.4);

    // This is the centre of the second target, so without the overlay the tap would press its
    // button. The same tap is repeated after closing and then counts.
    TapAt(0.0f, -400.0f);
    EXPECT_EQ(Clicks(2), 0) << "the overlay takes a touch outside the hole";
    // The target is 200 wide around x 0, so x 300 is 200 beyond its right edge.
    TapAt(300.0f, 400.0f);
    EXPECT_EQ(Clicks(1), 0) << "beside the target, still outside it";
    // The point is 60 right of and 20 above the centre, about 63.2 away. That is inside the 200 x
    // 100 target and also inside the circle, whose final radius is 72.67.
    TapAt(60.0f, 420.0f);
    EXPECT_EQ(Clicks(1), 1) << "inside the target the touch reaches it";

    // Once the overlay is closed nothing stands in the way.
    LumoFrameWork::EventManager::CloseGuideEvent.BroadCastEvent();
    TapAt(0.0f, -400.0f);
    EXPECT_EQ(Clicks(2), 1);
}

TEST_F(GuidePanelTest, ADialogOnlyStepTakesEveryTouchAndUnblocksAtOnce)
{
    GuideCommandItem* target = MakeTarget(1, 0.0f, 400.0f);
    CountClicks(target);
    InitOverlay();
    ShowStep(target, Shape::Circle, Decorator::OnlyDialog);
    EXPECT_EQ(m_Events.Events(), (Events{"open:Tap here", "pause:1", "block:1", "block:0"}));
    // Without a mask hole to show, the centre is parked far outside the screen, whose lower edge
    // is at y -960. No touch can fall into the hole, and with no tween to wait for, block:0
    // follows block:1 directly.
    const engine::Vector4 center = m_Mask->maskMat->GetVector("_Center");
    EXPECT_FLOAT_EQ(center.x, -5000.0f);
    EXPECT_FLOAT_EQ(center.y, -5000.0f);
    EXPECT_FALSE(Shown("Panel/Hand"));
    EXPECT_TRUE(Shown("Panel/Dialog/NextBtn"));
    EXPECT_EQ(Part("Panel/Dialog")->GetTransform()->LocalPosition(), engine::Vector3::Zero());
    // The same point reaches the target in a step with a mask, so a count of 0 here is the work of
    // the dialog-only step.
    TapAt(60.0f, 420.0f);
    EXPECT_EQ(Clicks(1), 0);
}

TEST_F(GuidePanelTest, TheDialogSitsBelowAnUpperTargetAndAboveALowerOneClearOfIt)
{
    struct Case
    {
        float x, y, height;
        // Expected centre of the dialog. For a target 100 high the distance is 50 + 150 + 120 =
        // 320: half the target, the gap and half the bubble, which is more than 1.5 x 100. For a
        // height of 400 the sum is 470, so 1.5 x 400 = 600 wins. For a height of 800 at y -100 the
        // distance is 1200, which would put the dialog at 1100, and it is held at 960 - 120 = 840.
        float dialogY;
        // The bubble is mirrored in x for a target left of the centre and in y for one at or above
        // it. The case at y 0 pins the edge: the dialog goes above the target, yet the y scale is
        // -1.
        engine::Vector3 bubbleScale;
    };
    // The template's bubble is 240 high: its edge stays the gap (150) off the target's edge, or
    // 1.5 target heights from its centre when that is farther.
    const Case cases[] = {
        {200.0f, 400.0f, 100.0f, 400.0f - 320.0f, {1.0f, -1.0f, 1.0f}},
        {-200.0f, -400.0f, 100.0f, -400.0f + 320.0f, {-1.0f, 1.0f, 1.0f}},
        {0.0f, 0.0f, 100.0f, 320.0f, {1.0f, -1.0f, 1.0f}},
        {0.0f, 700.0f, 400.0f, 700.0f - 600.0f, {1.0f, -1.0f, 1.0f}},
        // A bubble that would leave the screen stays on it.
        {0.0f, -100.0f, 800.0f, 960.0f - 120.0f, {1.0f, 1.0f, 1.0f}},
    };
    InitOverlay();
    std::int32_t command = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("target at y " + std::to_string(c.y));
        // Each case gets a command id of its own, so a target does not compete with one left from
        // an earlier case.
        GuideCommandItem* target = MakeTarget(command++, c.x, c.y);
        // The size is set before the step is shown, because the places of the dialog and the hand
        // are worked out from the target's height.
        target->GetGameObject()->GetRectTransform()->SetSizeDelta({200.0f, c.height});
        ShowStep(target, Shape::Rect, Decorator::MaskDialog);
        EXPECT_TRUE(Shown("Panel/Dialog"));
        const engine::Vector3 at = Part("Panel/Dialog")->GetTransform()->LocalPosition();
        EXPECT_NEAR(at.x, 0.0f, 0.01f);
        EXPECT_NEAR(at.y, c.dialogY, 0.01f);
        EXPECT_EQ(Part("Panel/Dialog/DialogBg")->GetTransform()->LocalScale(), c.bubbleScale);
        // The hand points at the target from below by the template's offset.
        const engine::Vector3 hand = Part("Panel/Hand")->GetTransform()->LocalPosition();
        EXPECT_NEAR(hand.x, c.x, 0.01f);
        EXPECT_NEAR(hand.y, c.y - c.height * m_Mask->handOffset, 0.01f);
    }
}

TEST_F(GuidePanelTest, TheHandPointsAtThePartOfATargetThatTakesTheTap)
{
    // A 200-high card whose lower strip holds a button of its own, as the grids' cells do.
    GuideCommandItem* card = MakeTarget(1, 0.0f, 300.0f);
    card->GetGameObject()->GetRectTransform()->SetSizeDelta({200.0f, 200.0f});
    engine::GameObject* strip = engine::GameObject::CreateUI("Up", card->GetGameObject());
    // The strip covers 37 to 87 below the card's centre (-62 with 25 to each side), which is y 213
    // to 263 on the screen. A tap there goes to the strip's own button and leaves the card's count
    // at 0.
    strip->GetRectTransform()->SetAnchoredPosition({0.0f, -62.0f});
    strip->GetRectTransform()->SetSizeDelta({160.0f, 50.0f});
    strip->AddComponent<engine::Image>();
    strip->AddComponent<UIButton>();
    CountClicks(card);
    InitOverlay();
    ShowStep(card, Shape::Rect, Decorator::MaskDialog);
    RunFrames(30);
    // The fingertip is the hand's pivot.
    const engine::Vector3 tip = Part("Panel/Hand")->GetTransform()->LocalPosition();
    TapAt(tip.x, tip.y);
    EXPECT_EQ(Clicks(1), 1) << "the tap where the hand points missed the card (hand at " << tip.y << ")";
}

TEST_F(GuidePanelTest, ATargetPartlyOffTheScreenIsPointedAtWhereItShows)
{
    // Half of the target hangs below the screen's lower edge (y -960).
    GuideCommandItem* target = MakeTarget(1, 0.0f, -960.0f);
    CountClicks(target);
    InitOverlay();
    ShowStep(target, Shape::Rect, Decorator::MaskDialog);
    RunFrames(30);
    const engine::Vector4 center = m_Mask->maskMat->GetVector("_Center");
    // The target reaches from y -1010 to -910 and shows only from -960 to -910. The hole is
    // therefore centred at -935 and its height is 80 percent of the visible 50, not of the full
    // 100.
    EXPECT_NEAR(center.y, -935.0f, 0.5f);
    EXPECT_NEAR(Hole("_RectH"), 50.0f * 0.8f, 0.5f);
    const engine::Vector3 hand = Part("Panel/Hand")->GetTransform()->LocalPosition();
    EXPECT_GT(hand.y, -960.0f) << "the hand points off the screen";
    TapAt(hand.x, hand.y);
    EXPECT_EQ(Clicks(1), 1);
}

TEST_F(GuidePanelTest, TheHoleAndTheHandFollowATargetThatMovesWhileItsStepShows)
{
    GuideCommandItem* target = MakeTarget(1, 0.0f, 0.0f);
    CountClicks(target);
    InitOverlay();
    // The step shows while the target's screen still scales in.
    target->GetTransform()->SetLocalScale({0.2f, 0.2f, 1.0f});
    ShowStep(target, Shape::Rect, Decorator::MaskDialog);
    // For two frames the target is only 40 x 20 at the centre. A hole, hand or dialog placed once
    // when the step opened would keep those measures and fail the checks below.
    RunFrames(2);
    target->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    target->GetGameObject()->GetRectTransform()->SetAnchoredPosition({100.0f, -300.0f});
    RunFrames(40);
    const engine::Vector4 center = m_Mask->maskMat->GetVector("_Center");
    EXPECT_NEAR(center.x, 100.0f, 0.5f);
    EXPECT_NEAR(center.y, -300.0f, 0.5f);
    EXPECT_NEAR(Hole("_RectW"), 200.0f * 0.8f, 0.5f);
    EXPECT_NEAR(Hole("_RectH"), 100.0f * 0.8f, 0.5f);
    const engine::Vector3 hand = Part("Panel/Hand")->GetTransform()->LocalPosition();
    EXPECT_NEAR(hand.x, 100.0f, 0.5f);
    EXPECT_NEAR(hand.y, -300.0f - 100.0f * m_Mask->handOffset, 0.5f);
    const engine::Vector3 bubble = Part("Panel/Dialog")->GetTransform()->LocalPosition();
    // The target has moved below the centre, so the dialog sits above it at -300 + 320 = 20.
    EXPECT_NEAR(bubble.y, -300.0f + 320.0f, 0.5f);
    TapAt(hand.x, hand.y);
    EXPECT_EQ(Clicks(1), 1);
}

TEST_F(GuidePanelTest, AMaskOnlyStepHidesTheDialog)
{
    GuideCommandItem* target = MakeTarget(1, 0.0f, 400.0f);
    InitOverlay();
    ShowStep(target, Shape::Circle, Decorator::MaskDialog);
    EXPECT_TRUE(Shown("Panel/Dialog"));
    // No hide comes between the two steps, so the mask-only step itself has to switch off the
    // dialog the previous step left on.
    ShowStep(target, Shape::Circle, Decorator::OnlyMask);
    EXPECT_FALSE(Shown("Panel/Dialog"));
    EXPECT_TRUE(Shown("Panel/Hand"));
}

TEST_F(GuidePanelTest, TheDialogTextIsTypedIn)
{
    GuideCommandItem* target = MakeTarget(1, 0.0f, 400.0f);
    InitOverlay();
    ShowStep(target, Shape::Circle, Decorator::MaskDialog, "Tap the sword");
    auto* text = Part("Panel/Dialog/DialogTex")->GetComponent<MyText>();
    ASSERT_NE(text, nullptr);
    // Checks only that the text is not complete at the start; how many letters are there already
    // is left open.
    EXPECT_NE(text->Text(), "Tap the sword");
    m_App.RunSeconds(0.4);
    EXPECT_EQ(text->Text(), "Tap the sword");
}

TEST_F(GuidePanelTest, TheCircleHoleShrinksFromTheScreenWidthOntoTheTarget)
{
    GuideCommandItem* target = MakeTarget(1, 0.0f, 400.0f);
    InitOverlay();
    ShowStep(target, Shape::Circle, Decorator::MaskDialog);
    // _toggle picks the shape of the hole: 1 for the circle, 0 for the rectangle.
    EXPECT_FLOAT_EQ(Hole("_toggle"), 1.0f);
    const engine::Vector4 center = m_Mask->maskMat->GetVector("_Center");
    EXPECT_NEAR(center.x, 0.0f, 0.01f);
    EXPECT_NEAR(center.y, 400.0f, 0.01f);
    // The final radius is 0.65 of half the target's diagonal: the root of 200² + 100² is 223.61,
    // half of it 111.80, and 0.65 of that 72.67.
    const float end = std::sqrt(200.0f * 200.0f + 100.0f * 100.0f) / 2.0f * 0.65f;
    EXPECT_NEAR(end, 72.67f, 0.01f);

    m_App.RunFrames(1);
    const float early = Hole("_Radius");
    // After one frame the hole is still close to the screen's width, which shows that the tween
    // starts wide and does not jump to the target.
    EXPECT_GT(early, 900.0f);
    EXPECT_LE(early, ScreenW);
    m_App.RunSeconds(0.15);
    const float middle = Hole("_Radius");
    EXPECT_LT(middle, early);
    EXPECT_GT(middle, end);
    EXPECT_EQ(m_Events.Events(), (Events{"open:Tap here", "pause:1", "block:1"}))
        << "input stays blocked on the way";
    m_App.RunSeconds(0.2);
    EXPECT_NEAR(Hole("_Radius"), end, 0.01f);
    EXPECT_EQ(m_Events.Events(), (Events{"open:Tap here", "pause:1", "block:1", "block:0"}));
    // The soft edge is handed to the touch filter's step.
    EXPECT_FLOAT_EQ(m_Overlay->GetComponent<GuideCanvasRaycastFilter>()->m_GuideData->BlurOffset,
                    Hole("_BlurRate"));
}

TEST_F(GuidePanelTest, TheRectangleHoleShrinksTo80PercentOfTheTarget)
{
    GuideCommandItem* target = MakeTarget(1, 0.0f, -300.0f);
    InitOverlay();
    ShowStep(target, Shape::Rect, Decorator::MaskDialog);
    EXPECT_FLOAT_EQ(Hole("_toggle"), 0.0f);
    m_App.RunFrames(1);
    EXPECT_GT(Hole("_RectW"), 900.0f);
    EXPECT_GT(Hole("_RectH"), 900.0f);
    m_App.RunSeconds(0.35);
    EXPECT_NEAR(Hole("_RectW"), 160.0f, 0.01f);
    EXPECT_NEAR(Hole("_RectH"), 80.0f, 0.01f);
    EXPECT_EQ(m_Events.Events().back(), "block:0");
}

TEST_F(GuidePanelTest, ANewStepBeforeTheHoleArrivedWaitsForItsOwnHole)
{
    GuideCommandItem* first = MakeTarget(1, 0.0f, 400.0f);
    GuideCommandItem* second = MakeTarget(2, 0.0f, -400.0f);
    InitOverlay();
    ShowStep(first, Shape::Circle, Decorator::MaskDialog);
    m_App.RunSeconds(0.1);
    ShowStep(second, Shape::Rect, Decorator::MaskDialog);
    m_Events.Clear();
    // The first hole would have arrived by now; its tween is gone with its step.
    m_App.RunSeconds(0.25);
    // The first step is 0.35 seconds old here and the second 0.25. An unblock now could only come
    // from the first step's tween, and it would open input while the second hole is still moving.
    EXPECT_EQ(m_Events.Events(), (Events{}));
    m_App.RunSeconds(0.1);
    // Both steps asked for the unblock; it comes once the second hole is in place.
    EXPECT_EQ(m_Events.Events(), (Events{"block:0", "block:0"}));
    EXPECT_NEAR(Hole("_RectW"), 160.0f, 0.01f);
    EXPECT_NEAR(m_Mask->maskMat->GetVector("_Center").y, -400.0f, 0.01f);
}

TEST_F(GuidePanelTest, TheReguideButtonShowsAfterThreeRealSecondsEvenWhilePaused)
{
    StartGroup1();
    EXPECT_FALSE(Shown("Panel/ReguideBtn"));
    // The battle's pause stops game time; the delay runs on real time.
    engine::Time::SetTimeScale(0.0f);
    // 2.9 and then 3.1 seconds bracket the three-second delay. With the time scale at 0, a delay
    // counted in game time would never end.
    m_App.RunSeconds(2.9);
    EXPECT_FALSE(Shown("Panel/ReguideBtn"));
    m_App.RunSeconds(0.2);
    EXPECT_TRUE(Shown("Panel/ReguideBtn"));
    // The time scale is global and would leak into later tests. The checks since it was set to 0
    // are EXPECTs, which do not leave the test, so this line is reached even when one fails.
    engine::Time::SetTimeScale(1.0f);

    // Pressing it resumes the game, then shows the same step again, which pauses anew.
    m_Events.Clear();
    Part("Panel/ReguideBtn")->GetComponent<UIButton>()->Press();
    EXPECT_EQ(m_Events.Events(), (Events{"pause:0", "open:T101", "pause:1", "block:1"}));
    EXPECT_TRUE(Shown("Panel"));
    EXPECT_FALSE(Shown("Panel/ReguideBtn")) << "hidden again for the step shown anew";
    EXPECT_EQ(CurrentStep(), 101);
}

TEST_F(GuidePanelTest, TheNextStepHidesTheReguideButtonAgain)
{
    StartGroup1();
    m_App.RunSeconds(3.1);
    // ASSERT, because the hidden button at the end proves nothing unless it was showing before the
    // tap.
    ASSERT_TRUE(Shown("Panel/ReguideBtn"));
    Tap(1);
    EXPECT_EQ(CurrentStep(), 102);
    EXPECT_FALSE(Shown("Panel/ReguideBtn"));
}

TEST_F(GuidePanelTest, ADestroyedOverlayHearsNoMoreSteps)
{
    GuideCommandItem* target = MakeTarget(1, 0.0f, 400.0f);
    InitOverlay();
    const std::size_t before = LumoFrameWork::EventManager::OpenGuideEvent.HandlerCount();
    engine::GameObject::Destroy(m_Overlay);
    m_Overlay = nullptr;
    // The destroyed overlay lets go of its event subscription within this frame, so the handler
    // count is read after it.
    m_App.RunFrames(1);
    EXPECT_EQ(LumoFrameWork::EventManager::OpenGuideEvent.HandlerCount(), before - 1);
    ShowStep(target, Shape::Circle, Decorator::MaskDialog);
    LumoFrameWork::EventManager::HideGuideEvent.BroadCastEvent();
    LumoFrameWork::EventManager::CloseGuideEvent.BroadCastEvent();
    // Only the test's own listeners hear them: no pause, no input block.
    EXPECT_EQ(m_Events.Events(), (Events{"open:Tap here", "hide", "close"}));
}

TEST_F(GuidePanelTest, TheHandsShadowStaysUpright)
{
    GuideCommandItem* target = MakeTarget(1, 0.0f, 400.0f);
    InitOverlay();
    ShowStep(target, Shape::Circle, Decorator::MaskDialog);
    Part("Panel/Hand")->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 35.0f});
    RunFrames(1);
    const engine::Transform* shadow = Part("Panel/Hand/Shadow")->GetTransform();
    // Brings the angle into the range from -180 to 180, so that a tiny negative turn reported as
    // 359.99 gives -0.01 and not a large difference: 899.99 modulo 360 is 179.99, less 180.
    const float turned = std::fmod(shadow->EulerAngles().z + 540.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(turned, 0.0f, 0.01f);
}

} // namespace
