/*
 * Drives seven small UI components through the shared WidgetTest fixture. A typical test builds an
 * object, adds the component, sets its public fields, lets Backend() run frames or seconds, and
 * then reads back the transform, material, mesh or log. Order matters: what a component takes when
 * it is added or on its first frame must be in place before that point, and some tests call it
 * earlier on purpose.
 */
#include "ui/widgets/WidgetTestSupport.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Material.h"
#include "support/LogCapture.h"
#include "ui/widgets/small/ClosePlaying.h"
#include "ui/widgets/small/EmptyImage.h"
#include "ui/widgets/small/GrayComp.h"
#include "ui/widgets/small/InfoRotateTweenComp.h"
#include "ui/widgets/small/ProgressCursor.h"
#include "ui/widgets/small/RotateComp.h"
#include "ui/widgets/small/UIMoveComp.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using widgets_test::WidgetTest;

TEST_F(WidgetTest, MoveCompSlidesBothWaysAndRestartsFromItsStart)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* drawer = MakeRect("Drawer", canvas, {0, -500}, {400, 400});
    auto* move = drawer->AddComponent<UIMoveComp>();
    move->EndLocalPos = {0, -100, 0};
    move->Duration = 0.2f;
    Backend().RunFrames(1);
    // The first frame runs the component's start, which records where the drawer stands as the
    // position to slide from.
    EXPECT_EQ(move->startPos, (Vector3{0, -500, 0}));

    move->Show(true);
    Backend().RunFrames(3);
    // Asking again in mid-slide puts the drawer back at startPos at once; the next check runs no
    // frame in between.
    move->Show(true);
    EXPECT_EQ(drawer->GetTransform()->LocalPosition(), (Vector3{0, -500, 0}));
    // 0.3 s outlasts the 0.2 s Duration, so the slide is over and the end position can be compared
    // exactly.
    Backend().RunSeconds(0.3);
    EXPECT_EQ(drawer->GetTransform()->LocalPosition(), (Vector3{0, -100, 0}));
    move->Show(false);
    Backend().RunSeconds(0.3);
    EXPECT_EQ(drawer->GetTransform()->LocalPosition(), (Vector3{0, -500, 0}));
}

TEST_F(WidgetTest, MoveCompAskedBeforeItsStartSlidesFromWhereItStandsAndSaysWhenASlideEnds)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* drawer = MakeRect("Drawer", canvas, {0, 600}, {200, 200});
    auto* move = drawer->AddComponent<UIMoveComp>();
    move->EndLocalPos = {0, -200, 0};
    move->Duration = 0.2f;
    int ended = 0;
    // At once, before the component's start has run.
    move->Show(true, [&ended] { ++ended; });
    // No frame has run yet, so Show itself must have recorded the start position.
    EXPECT_EQ(move->startPos, (Vector3{0, 600, 0}));
    Backend().RunFrames(3);
    // A later call cuts the slide short: its end is not reported.
    move->Show(false, [&ended] { ended += 10; });
    Backend().RunSeconds(0.3);
    EXPECT_EQ(drawer->GetTransform()->LocalPosition(), (Vector3{0, 600, 0}));
    // The component's own start has run by now, and it must not have replaced the position Show
    // recorded.
    EXPECT_EQ(move->startPos, (Vector3{0, 600, 0}));
    // Only the second callback ran: the first would have added 1 and made this 11.
    EXPECT_EQ(ended, 10);
}

TEST_F(WidgetTest, GrayCompGreysTheImagesActiveWhenItWasMade)
{
    GameObject* canvas = MakeCanvas("Canvas");
    Image* own = MakeImage("Cell", canvas, {0, 0}, {10, 10});
    Image* child = MakeImage("Icon", own->GetGameObject(), {0, 0}, {10, 10});
    Image* hidden = MakeImage("Hidden", own->GetGameObject(), {0, 0}, {10, 10});
    hidden->GetGameObject()->SetActive(false);
    // Added only after Hidden is switched off, because the component picks its images at this
    // moment; an image still active here would turn grey too.
    auto* gray = own->GetGameObject()->AddComponent<GrayComp>();
    EXPECT_EQ(gray->grayMat->ShaderName(), "UI/Gray");
    EXPECT_EQ(gray->grayMat->GetInt("_toggle"), 1);

    gray->Gray(false);
    EXPECT_FALSE(gray->CurGray());
    EXPECT_EQ(own->GetMaterial(), nullptr);
    gray->Gray(true);
    EXPECT_TRUE(gray->CurGray());
    EXPECT_EQ(own->GetMaterial(), gray->grayMat);
    EXPECT_EQ(child->GetMaterial(), gray->grayMat);
    // Left out when the component was made, so Gray(true) does not reach it.
    EXPECT_EQ(hidden->GetMaterial(), nullptr);
    gray->Gray(false);
    EXPECT_EQ(child->GetMaterial(), nullptr);
}

TEST_F(WidgetTest, ProgressCursorIsNotClamped)
{
    GameObject* object = GameObject::CreateUI("Cursor");
    auto* cursor = object->AddComponent<ProgressCursor>();
    cursor->StartPos = {-100, 5, 0};
    cursor->EndPos = {100, 5, 0};
    Backend().RunFrames(1);
    EXPECT_EQ(object->GetTransform()->LocalPosition(), (Vector3{-100, 5, 0}));
    // A quarter of the way: -100 + 0.25 * 200 = -50.
    cursor->UpdatePos(0.25f);
    EXPECT_EQ(object->GetTransform()->LocalPosition(), (Vector3{-50, 5, 0}));
    // Progress above 1 runs past EndPos: -100 + 1.5 * 200 = 200.
    cursor->UpdatePos(1.5f);
    EXPECT_EQ(object->GetTransform()->LocalPosition(), (Vector3{200, 5, 0}));
}

TEST_F(WidgetTest, InfoRotateFlipsInAndStopKillsIt)
{
    GameObject* object = GameObject::CreateUI("Info");
    auto* flip = object->AddComponent<InfoRotateTweenComp>();
    // Tilted first, so that the reset done by Stop can be seen even though nothing is playing.
    object->GetTransform()->SetLocalEulerAngles({0, 0, 30});
    flip->Stop();
    EXPECT_EQ(object->GetTransform()->LocalRotation(), Quaternion::Identity());

    flip->Play();
    // Play sets the starting tilt of 80 degrees itself, before any frame runs.
    EXPECT_NEAR(object->GetTransform()->LocalEulerAngles().x, 80.0f, 1e-3f);
    Backend().RunSeconds(0.5);
    // The dot product of two unit quaternions is 1 when they are the same rotation, so this says
    // the flip has ended upright.
    EXPECT_NEAR(Quaternion::Dot(object->GetTransform()->LocalRotation(), Quaternion::Identity()), 1.0f,
                1e-5f);
    flip->Play();
    Backend().RunFrames(3);
    flip->Stop();
    EXPECT_FALSE(flip->rotateTween.IsActive());
    // Frames after Stop show that the tween no longer writes the rotation.
    Backend().RunFrames(3);
    EXPECT_EQ(object->GetTransform()->LocalRotation(), Quaternion::Identity());
}

TEST_F(WidgetTest, RotateCompSpinsAtItsSpeed)
{
    GameObject* object = GameObject::CreateUI("Halo");
    auto* spin = object->AddComponent<RotateComp>();
    spin->RotateV3 = {0, 0, 1};
    spin->Speed = 90.0f;
    Backend().RunSeconds(0.5);
    // 90 degrees a second for 0.5 s is 45; the margin of 2 allows for time advancing in whole
    // frames.
    EXPECT_NEAR(object->GetTransform()->LocalEulerAngles().z, 45.0f, 2.0f);
}

TEST_F(WidgetTest, EmptyImageDrawsNothingButTakesTouches)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* area = MakeRect("TouchArea", canvas, {0, 0}, {300, 300});
    auto* empty = area->AddComponent<EmptyImage>();
    auto* button = area->AddComponent<UIButton>();
    int clicks = 0;
    button->OnClickNotify.Add([&clicks](UIButton*) { ++clicks; });
    Press(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // The click arrived although the image has no vertices and no entry in the draw list, so touch
    // does not depend on anything being drawn.
    EXPECT_EQ(empty->GetMesh().CurrentVertCount(), 0);
    EXPECT_EQ(DrawList::Current().FindByObjectName("TouchArea"), nullptr);
}

TEST_F(WidgetTest, ClosePlayingSwitchesItsObjectOffAndLogsTheFormats)
{
    GameObject* marker = GameObject::Create("EditorOnly");
    auto* close = marker->AddComponent<ClosePlaying>();
    Backend().RunFrames(1);
    EXPECT_FALSE(marker->ActiveSelf());
    // Capture starts after the first frame, so only what Test logs is counted.
    testing_support::LogCapture log;
    close->Test(1234.5);
    // With a single error logged, both texts checked below must be parts of the same message.
    ASSERT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.HasError("1234.5:  GetDoubleString:"));
    EXPECT_TRUE(log.HasError("  GetFlooredDoubleString:"));
}
