/*
 * Runs colour, alpha and text tweens side by side on three UI objects and checks that each one
 * reaches its target.
 */
#include "UiTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIText.h"
#include "engine/tween/TweenShortcuts.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTest;

// The tween shortcuts work on the UI's colour, alpha and text members.
TEST_F(UiTest, ImagesTextsAndGroupsAreTweenTargets)
{
    GameObject* canvas = MakeCanvas("Canvas");
    auto* group = canvas->AddComponent<CanvasGroup>();
    Image* image = MakeImage("Icon", canvas, {0, 0}, {10, 10});
    auto* text = MakeRect("Label", canvas, {0, 0}, {300, 50})->AddComponent<UIText>();
    DoFade(group, 0.0f, 0.5f);
    DoColor(image, Color::Red(), 0.5f);
    DoFade(text, 0.25f, 0.5f);
    DoText(text, "Done", 0.5f);
    // Running 0.6 seconds outlasts the 0.5 second tweens, so the checks see end values, not values
    // on the way.
    App().RunSeconds(0.6);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(image->Color(), Color::Red());
    EXPECT_FLOAT_EQ(text->Alpha(), 0.25f);
    EXPECT_EQ(text->Text(), "Done");
}
