/*
 * Presses buttons through the simulated touch backend and checks what they send, play and animate.
 * A click sends the refresh notification and then the click notification, plays the shared sound
 * and pops the scale, after which a cooldown drops further taps. A held long-press button repeats
 * both notifications silently until the release, which sends its own end before the ordinary
 * click. Timing is counted in frames of the backend, and the sounds come from the list the fixture
 * records.
 */
#include "ui/widgets/WidgetTestSupport.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Sprite.h"
#include "support/EventRecorder.h"
#include "ui/widgets/buttons/UIIgnoreAlphaButton.h"

#include <gtest/gtest.h>

using namespace engine;
using widgets_test::WidgetTest;

namespace
{

// Records the three notifications of a button.
void Record(UIButton* button, testing_support::EventRecorder& recorder)
{
    // Events come out as kind, ID and, for refresh, the flag as 1 or 0, such as "refresh:0:1". The
    // recorder is held by reference and has to outlive every press on the button.
    button->OnClickRefreshDataNotify.Add([&recorder](UIButton* b, bool flag)
                                         { recorder.Record("refresh", b->ID, flag); });
    button->OnClickNotify.Add([&recorder](UIButton* b) { recorder.Record("click", b->ID); });
    button->OnLongClickEndNotify.Add([&recorder](UIButton* b) { recorder.Record("end", b->ID); });
}

} // namespace

TEST_F(WidgetTest, SecondTapWithinTheCooldownIsDropped)
{
    GameObject* canvas = MakeCanvas("Canvas");
    UIButton* button = MakeUIButton("Btn", canvas, {0, 0});
    testing_support::EventRecorder recorder;
    Record(button, recorder);

    Press(Screen({0, 0}));
    EXPECT_EQ(recorder.Count("click:0"), 1u);
    EXPECT_FALSE(button->canClick);
    // The next click lands 0.05 s after the first.
    Backend().RunFrames(1);
    // A press takes two frames itself, so this click comes 1 + 2 = 3 frames after the first, 3/60
    // = 0.05 s.
    Press(Screen({0, 0}));
    EXPECT_EQ(recorder.Count("click:0"), 1u);
    // 0.2 s after the first it is a click again.
    Backend().RunFrames(8);
    // Now 3 + 8 + 2 = 13 frames have passed since the first click, about 0.22 s.
    Press(Screen({0, 0}));
    EXPECT_EQ(recorder.Count("click:0"), 2u);
    EXPECT_EQ(recorder.Events(),
              (std::vector<std::string>{"refresh:0:1", "click:0", "refresh:0:1", "click:0"}));
}

TEST_F(WidgetTest, CooldownRunsOnRealTimeWhileTheGameIsPaused)
{
    GameObject* canvas = MakeCanvas("Canvas");
    UIButton* button = MakeUIButton("Btn", canvas, {0, 0});
    int clicks = 0;
    button->OnClickNotify.Add([&clicks](UIButton*) { ++clicks; });
    // With a time scale of zero game time stands still, so only real time can end the cooldown.
    // The scale is global and is put back before the test ends.
    Time::SetTimeScale(0.0f);
    Press(Screen({0, 0}));
    Backend().RunFrames(12);
    Press(Screen({0, 0}));
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, TapOnAButtonThatIsNotInteractableStartsTheCooldownOnly)
{
    GameObject* canvas = MakeCanvas("Canvas");
    UIButton* button = MakeUIButton("Btn", canvas, {0, 0});
    button->SetInteractable(false);
    testing_support::EventRecorder recorder;
    Record(button, recorder);
    const Vector3 scale = button->GetTransform()->LocalScale();

    Press(Screen({0, 0}));
    // The tap uses up canClick although nothing else happens: no notification, no sound, no pop.
    EXPECT_FALSE(button->canClick);
    EXPECT_TRUE(recorder.Events().empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(button->scaleTweener.IsActive());
    EXPECT_EQ(button->GetTransform()->LocalScale(), scale);
}

TEST_F(WidgetTest, ShortTapFlagsTrueOnANormalButtonAndFalseOnALongPressButton)
{
    GameObject* canvas = MakeCanvas("Canvas");
    UIButton* normal = MakeUIButton("Normal", canvas, {-300, 0});
    UIButton* longPress = MakeUIButton("Long", canvas, {300, 0});
    normal->ID = 1;
    longPress->ID = 2;
    longPress->IsLongPress = true;
    testing_support::EventRecorder recorder;
    Record(normal, recorder);
    Record(longPress, recorder);

    // The two presses follow each other without a wait, which works because each button has its
    // own cooldown.
    Press(Screen({-300, 0}));
    Press(Screen({300, 0}));
    // On a long-press button the true flag belongs to the repeats, so a short tap carries false
    // and a listener can tell the two apart.
    EXPECT_EQ(recorder.Events(),
              (std::vector<std::string>{"refresh:1:1", "click:1", "refresh:2:0", "click:2"}));
}

TEST_F(WidgetTest, LongPressRepeatsEightTimesASecondAfterTheHoldTime)
{
    GameObject* canvas = MakeCanvas("Canvas");
    UIButton* button = MakeUIButton("Btn", canvas, {0, 0});
    button->IsLongPress = true;
    testing_support::EventRecorder recorder;
    Record(button, recorder);
    std::vector<double> repeatTimes;
    button->OnClickRefreshDataNotify.Add(
        [&repeatTimes](UIButton*, bool flag)
        {
            if (flag) repeatTimes.push_back(Time::TimeSinceStart());
        });

    Backend().QueueTouch({0, PointerPhase::Down, Screen({0, 0})});
    Backend().RunFrames(1);
    // Taken after one frame, when the queued touch has reached the button, so the hold is measured
    // from the real press.
    const double pressedAt = Time::TimeSinceStart();
    Backend().RunSeconds(2.0);
    ASSERT_GE(repeatTimes.size(), 2u);
    EXPECT_GT(repeatTimes.front() - pressedAt, 0.1);
    EXPECT_LT(repeatTimes.front() - pressedAt, 0.3);
    // Divides the gaps, not the repeats, by the time between the first and the last: nine repeats
    // spread over one second have eight gaps, a rate of 8.
    const double rate =
        static_cast<double>(repeatTimes.size() - 1) / (repeatTimes.back() - repeatTimes.front());
    EXPECT_NEAR(rate, 8.0, 0.5);
    const std::size_t repeats = repeatTimes.size();
    // Each repeat sends both notifications, so the two counts match the number of recorded times.
    EXPECT_EQ(recorder.Count("refresh:0:1"), repeats);
    EXPECT_EQ(recorder.Count("click:0"), repeats);
    // Repeats play neither the pop nor the sound.
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(button->scaleTweener.IsActive());

    // Emptied while the button is still held, so the list below contains only what the release
    // causes.
    recorder.Clear();
    Backend().QueueTouch({0, PointerPhase::Up, Screen({0, 0})});
    Backend().RunFrames(1);
    // The release ends the long press; the click that follows is an ordinary one.
    EXPECT_EQ(recorder.Events(),
              (std::vector<std::string>{"refresh:0:0", "end:0", "refresh:0:0", "click:0"}));
    // The one sound of the whole hold belongs to the click after the release.
    EXPECT_EQ(sounds, std::vector<int>{5402});
}

TEST_F(WidgetTest, HidingAHeldButtonEndsTheRepeat)
{
    GameObject* canvas = MakeCanvas("Canvas");
    UIButton* button = MakeUIButton("Btn", canvas, {0, 0});
    button->IsLongPress = true;
    int repeats = 0;
    button->OnClickNotify.Add([&repeats](UIButton*) { ++repeats; });
    Backend().QueueTouch({0, PointerPhase::Down, Screen({0, 0})});
    Backend().RunSeconds(0.5);
    // Without a repeat before the hiding, the unchanged count at the end would prove nothing.
    ASSERT_GT(repeats, 0);
    // The finger is still down here, and the release comes while the button is inactive, so the
    // button has to end the hold itself.
    button->GetGameObject()->SetActive(false);
    Backend().QueueTouch({0, PointerPhase::Up, Screen({0, 0})});
    Backend().RunFrames(2);
    button->GetGameObject()->SetActive(true);
    const int before = repeats;
    // Half a second at eight repeats a second would add about four if the hold had survived.
    Backend().RunSeconds(0.5);
    EXPECT_EQ(repeats, before);
}

TEST_F(WidgetTest, ButtonWithItsOwnSoundBecomesTheSharedSound)
{
    GameObject* canvas = MakeCanvas("Canvas");
    MakeUIButton("A", canvas, {-300, 0});
    UIButton* own = MakeUIButton("B", canvas, {300, 0});
    own->DefaultAudio = 5405;

    // Button A plays the shared 5402, B replaces it with its own 5405, and A then plays 5405 too.
    // The shared sound is static, so the fixture sets it back after the test.
    Press(Screen({-300, 0}));
    Backend().RunFrames(8);
    Press(Screen({300, 0}));
    Backend().RunFrames(8);
    Press(Screen({-300, 0}));
    EXPECT_EQ(sounds, (std::vector<int>{5402, 5405, 5405}));
    EXPECT_EQ(UIButton::btnAudioId, 5405);
}

TEST_F(WidgetTest, TapPopsTheScaleWithOneKeptTween)
{
    GameObject* canvas = MakeCanvas("Canvas");
    UIButton* button = MakeUIButton("Btn", canvas, {0, 0});
    Press(Screen({0, 0}));
    ASSERT_TRUE(button->scaleTweener.IsActive());
    // Kept to compare addresses later: the second tap has to restart this same tween, not make
    // another.
    Tween* first = button->scaleTweener.Get();
    EXPECT_GT(button->GetTransform()->LocalScale().x, 1.0f);
    // Long enough for the pop to finish and for the cooldown to run out, so the next press counts
    // as a click.
    Backend().RunSeconds(0.4);
    EXPECT_EQ(button->GetTransform()->LocalScale(), Vector3::One());
    Press(Screen({0, 0}));
    EXPECT_EQ(button->scaleTweener.Get(), first);
    EXPECT_GT(button->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(WidgetTest, ShowTweenOffKeepsTheScale)
{
    GameObject* canvas = MakeCanvas("Canvas");
    UIButton* button = MakeUIButton("Btn", canvas, {0, 0});
    button->ShowTween = false;
    Press(Screen({0, 0}));
    EXPECT_FALSE(button->scaleTweener.IsActive());
    // Only the pop is switched off; the click still plays its sound.
    EXPECT_EQ(sounds, std::vector<int>{5402});
}

TEST_F(WidgetTest, IgnoreAlphaButtonPassesTouchesOnClearPixels)
{
    GameObject* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Btn", canvas, {0, 0}, {200, 100});
    // Two pixels stretched over an image 200 wide cover 100 units each, so x -90 falls on the left
    // one and x 90 on the right one.
    auto sprite = Sprite::Placeholder("half", Color::White(), {2.0f, 1.0f});
    // Left pixel clear, right pixel opaque.
    ASSERT_TRUE(sprite->Texture()->SetPixels(2, 1, {255, 255, 255, 0, 255, 255, 255, 255}));
    image->SetSprite(sprite);
    auto* button = image->GetGameObject()->AddComponent<UIIgnoreAlphaButton>();
    // The test never sets this threshold; adding the button does.
    EXPECT_FLOAT_EQ(image->AlphaHitTestMinimumThreshold(), 0.1f);
    int clicks = 0;
    button->OnClickNotify.Add([&clicks](UIButton*) { ++clicks; });
    Press(Screen({-90, 0}));
    EXPECT_EQ(clicks, 0);
    Press(Screen({90, 0}));
    EXPECT_EQ(clicks, 1);
}

// The repeats keep their rate whether a frame holds less than one fixed step or a dozen of them
// (the fast-forward's quarter-second frames).
TEST_F(WidgetTest, LongPressKeepsItsRateWhateverTheFrameTime)
{
    for (const float frame : {1.0f / 60.0f, 0.25f})
    {
        SCOPED_TRACE(frame);
        GameObject* canvas = MakeCanvas("Canvas");
        UIButton* button = MakeUIButton("Btn", canvas, {0, 0});
        button->IsLongPress = true;
        int repeats = 0;
        button->OnClickRefreshDataNotify.Add([&repeats](UIButton*, bool flag) { repeats += flag ? 1 : 0; });
        Backend().SetFrameTime(frame);
        Backend().QueueTouch({0, PointerPhase::Down, Screen({0, 0})});
        // With a first repeat around 0.2 s, 2.8 s remain, and 2.8 * 8 is about 22 more. At a
        // quarter second per frame that means two repeats in one frame, so a button that allowed
        // one per frame would reach only about half.
        Backend().RunSeconds(3.0);
        // Held three seconds: the hold time, then eight repeats a second.
        EXPECT_NEAR(repeats, 23, 2);
        Backend().QueueTouch({0, PointerPhase::Up, Screen({0, 0})});
        Backend().RunFrames(1);
        // Removes the button before the next round, which puts a new one at the same point.
        GameObject::Destroy(canvas);
        Backend().RunFrames(1);
    }
}
