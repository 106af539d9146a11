#include "ui/widgets/WidgetTestSupport.h"

#include "ui/widgets/buttons/HoldPress.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using widgets_test::WidgetTest;

namespace
{

// Takes every notification of the button as a screen does and keeps what each one was.
struct Taker
{
    HoldPress hold;
    std::vector<HoldPress::Step> steps;
    int repeats = 0;

    void Attach(UIButton* button)
    {
        button->OnClickRefreshDataNotify.Add(
            [this](UIButton* b, bool isPressing)
            {
                if (isPressing) ++repeats;
                const HoldPress::Step step = hold.Take(b, isPressing);
                if (step == HoldPress::Step::Repeat) hold.Bought();
                steps.push_back(step);
            });
    }
    int Count(HoldPress::Step step) const
    {
        int n = 0;
        for (HoldPress::Step s : steps)
            if (s == step) ++n;
        return n;
    }
};

} // namespace

// A hold of 40 frames: one step per repeat, one release, and the click after the release is
// part of the hold. A tap afterwards is one step again.
TEST_F(WidgetTest, AHoldIsItsRepeatsAndOneReleaseAndATapIsOneStep)
{
    GameObject* canvas = MakeCanvas("Canvas");
    UIButton* button = MakeUIButton("Btn", canvas, {0, 0});
    button->IsLongPress = true;
    Taker taker;
    taker.Attach(button);

    Backend().QueueTouch({0, PointerPhase::Down, Screen({0, 0})});
    Backend().RunFrames(40);
    Backend().QueueTouch({0, PointerPhase::Up, Screen({0, 0})});
    Backend().RunFrames(1);
    ASSERT_GE(taker.repeats, 2);
    EXPECT_EQ(taker.Count(HoldPress::Step::Repeat), taker.repeats);
    EXPECT_EQ(taker.hold.HeldSteps(), taker.repeats);
    EXPECT_EQ(taker.Count(HoldPress::Step::Release), 1);
    EXPECT_EQ(taker.Count(HoldPress::Step::Tap), 0) << "the click after the release is no tap";
    ASSERT_FALSE(taker.steps.empty());
    EXPECT_EQ(taker.steps.back(), HoldPress::Step::None);

    taker.steps.clear();
    Backend().RunFrames(12);
    Press(Screen({0, 0}));
    EXPECT_EQ(taker.steps, std::vector<HoldPress::Step>{HoldPress::Step::Tap});
    EXPECT_EQ(taker.hold.HeldSteps(), 0);
}

// A press held past the hold time but let go before its first repeat is a tap.
TEST_F(WidgetTest, APressLetGoBeforeItsFirstRepeatIsATap)
{
    GameObject* canvas = MakeCanvas("Canvas");
    UIButton* button = MakeUIButton("Btn", canvas, {0, 0});
    button->IsLongPress = true;
    Taker taker;
    taker.Attach(button);
    Backend().QueueTouch({0, PointerPhase::Down, Screen({0, 0})});
    Backend().RunFrames(8);
    Backend().QueueTouch({0, PointerPhase::Up, Screen({0, 0})});
    Backend().RunFrames(1);
    ASSERT_EQ(taker.repeats, 0);
    EXPECT_EQ(taker.steps, std::vector<HoldPress::Step>{HoldPress::Step::Tap});
}
