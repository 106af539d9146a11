/*
 * Checks three small development helpers: a component that removes its object after a second, a
 * frame rate counter that sets itself up when added, and, in development builds only, a sample
 * record with its comparison.
 */
#include "ui/widgets/WidgetTestSupport.h"

#include "engine/core/Screen.h"
#include "ui/widgets/dev/DelayDisable.h"
#include "ui/widgets/dev/FpsCounter.h"
#include "ui/widgets/dev/SampleRecords.h"

#include <gtest/gtest.h>

using namespace engine;
using widgets_test::WidgetTest;

TEST_F(WidgetTest, DelayDisableRemovesItsObjectASecondAfterItStarts)
{
    GameObject* object = GameObject::Create("Effect");
    // The handle turns false once the object is gone, whereas the raw pointer would dangle. The
    // checks at 0.9 and 1.1 seconds bracket the one-second delay.
    Handle<GameObject> handle(object);
    object->AddComponent<DelayDisable>();
    Backend().RunSeconds(0.9);
    EXPECT_TRUE(handle);
    Backend().RunSeconds(0.2);
    EXPECT_FALSE(handle);
}

TEST_F(WidgetTest, FpsCounterSetsTheFrameRateUpAndSwitchesItselfOff)
{
    GameObject* object = GameObject::Create("Fps");
    auto* counter = object->AddComponent<LumoFrameWork::FpsCounter>();
    // No frame has run yet, so all of this happens inside AddComponent. The object is only
    // inactive, not destroyed, and the counter can still be read.
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    // Integer arithmetic: a height of 1920 gives 7680 / 100 = 76.
    EXPECT_EQ(counter->style.fontSize, Screen::Height() * 4 / 100);
    EXPECT_TRUE(counter->style.anchorTopLeft);
}

#if GAME_DEVELOPMENT
TEST(SampleRecordsTest, SamplesAreEqualOnlyWithTheSameId)
{
    const hot::TEEE a = hot::TEEE::Range();
    hot::TEEE copy = a;
    EXPECT_TRUE(a.Equals(copy));
    EXPECT_EQ(a.xxx.id, 32332);
    EXPECT_EQ(a.name, "324rr23dc");
    copy.id = a.id + 1;
    EXPECT_FALSE(a.Equals(copy));
    // Copying again undoes the changed id, so the nested y is the only difference left.
    copy = a;
    copy.xxx.y = "0";
    EXPECT_FALSE(a.Equals(copy));
    const hot::TEEE b = hot::TEEE::Range();
    EXPECT_EQ(a.Equals(b), a.id == b.id);
    EXPECT_GE(a.id, 0);
    EXPECT_LT(a.id, 2147483647);
}
#endif
