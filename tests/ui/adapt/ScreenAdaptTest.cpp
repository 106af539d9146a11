/*
 * Checks how cameras, canvases, anchored elements and backgrounds fit themselves to screens shaped
 * differently from the 1080 x 1920 reference. A test sets the screen size first, then builds its
 * objects and reads the results. Canvas, camera and anchors are read straight after they are
 * built, with no frame in between. The backgrounds take their size from the adapted main camera,
 * so that camera is made first and a frame is run before they are read.
 */
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "support/HeadlessApp.h"
#include "ui/adapt/AdaptBg.h"
#include "ui/adapt/AdaptSpineBg.h"
#include "ui/adapt/AdaptUICanvas.h"
#include "ui/adapt/AdapterAnchor.h"
#include "ui/adapt/CheckFrame.h"
#include "ui/adapt/MainCameraAdapt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class ScreenAdaptTest : public ::testing::Test
{
protected:
    // Call this before building an adapted object: anchors, canvas and camera are read right after
    // creation, with no frame in which a later size could take effect.
    void SetScreen(int width, int height) { m_App.Backend().SetScreenSize(width, height); }

    // A UI element with an anchored position and size, adapted with the given settings.
    engine::RectTransform* Anchor(AdapterAnchor::Direct dir, bool autoCalculate, bool scrollView)
    {
        engine::GameObject* object = engine::GameObject::CreateUI("Anchored");
        // Inactive during set-up, so the anchor first wakes at SetActive(true), with position,
        // size and options in place. Woken at AddComponent, it would adapt with the default Dir
        // and flags.
        object->SetActive(false);
        engine::RectTransform* rect = object->GetRectTransform();
        rect->SetAnchoredPosition({100.0f, 200.0f});
        rect->SetSizeDelta({300.0f, 400.0f});
        auto* anchor = object->AddComponent<AdapterAnchor>();
        anchor->Dir = dir;
        anchor->AutoCaculate = autoCalculate;
        anchor->ScrollView = scrollView;
        object->SetActive(true);
        return rect;
    }

    engine::Transform* PlainAnchor(AdapterAnchor::Direct dir)
    {
        engine::GameObject* object = engine::GameObject::Create("Plain");
        object->SetActive(false);
        // Three different values show which axis was scaled; z starts at 3 to prove that the
        // anchor sets it to 0.
        object->GetTransform()->SetLocalPosition({5.0f, 10.0f, 3.0f});
        object->AddComponent<AdapterAnchor>()->Dir = dir;
        object->SetActive(true);
        return object->GetTransform();
    }

    engine::Camera* AdaptedCamera()
    {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        auto* camera = object->AddComponent<engine::Camera>();
        // 5 is neither of the expected results, 9.6 and 7.2, so reading one of those proves that
        // MainCameraAdapt wrote it.
        camera->SetOrthographicSize(5.0f);
        object->AddComponent<MainCameraAdapt>();
        return camera;
    }

    engine::GameObject* AdaptedCanvas()
    {
        engine::GameObject* object = engine::GameObject::CreateUI("Canvas");
        // Held inactive until both canvas and scaler exist, because AdaptUICanvas writes to both
        // when it wakes.
        object->SetActive(false);
        object->AddComponent<engine::Canvas>();
        object->AddComponent<engine::CanvasScaler>();
        object->AddComponent<AdaptUICanvas>();
        object->SetActive(true);
        return object;
    }

    testing_support::HeadlessApp m_App;
};

TEST_F(ScreenAdaptTest, ReferenceScreenChangesNothing)
{
    SetScreen(1080, 1920);
    // The UI camera has to exist before the canvas wakes, since that is when the canvas gets its
    // WorldCamera.
    engine::GameObject* uiCamera = engine::GameObject::Create("UICamera");
    uiCamera->SetTag("CameraUI2D");
    auto* camera = uiCamera->AddComponent<engine::Camera>();

    engine::GameObject* canvas = AdaptedCanvas();
    EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->WorldCamera(), camera);
    auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler->GetScreenMatchMode(), engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_EQ(scaler->ReferenceResolution(), engine::Vector2(1080.0f, 1920.0f));
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 1.0f);

    // 9.6 is half the reference height in units of 100 pixels: 1920 / 2 / 100.
    EXPECT_FLOAT_EQ(AdaptedCamera()->OrthographicSize(), 9.6f);

    // The two modes move elements by different amounts on other screens, but on the reference
    // screen both must leave them in place.
    for (bool autoCalculate : {true, false})
    {
        engine::RectTransform* rect = Anchor(AdapterAnchor::Direct::Top, autoCalculate, false);
        EXPECT_NEAR(rect->AnchoredPosition().y, 200.0f, 1e-3f);
        EXPECT_NEAR(rect->AnchoredPosition().x, 100.0f, 1e-3f);
    }
}

TEST_F(ScreenAdaptTest, TallScreenPushesUiOutAndPullsPlainObjectsIn)
{
    SetScreen(1080, 2400); // b = 1.25
    struct Case
    {
        std::string name;
        AdapterAnchor::Direct dir;
        bool autoCalculate;
        bool scrollView;
        engine::Vector2 position;
        engine::Vector2 size;
    };
    // Fixed mode multiplies the coordinate along the direction by b: 200 * 1.25 = 250 for Bottom,
    // 100 * 1.25 = 125 for Right. Auto mode moves it further, by 220 for Top and by 110 for Left.
    // Neither changes the size. With ScrollView set, the Left direction has no effect: x stays
    // 100, while y becomes 250 and the height 400 * 1.25 = 500.
    const std::vector<Case> cases = {
        {"top auto", AdapterAnchor::Direct::Top, true, false, {100.0f, 420.0f}, {300.0f, 400.0f}},
        {"bottom fixed", AdapterAnchor::Direct::Bottom, false, false, {100.0f, 250.0f}, {300.0f, 400.0f}},
        {"left auto", AdapterAnchor::Direct::Left, true, false, {210.0f, 200.0f}, {300.0f, 400.0f}},
        {"right fixed", AdapterAnchor::Direct::Right, false, false, {125.0f, 200.0f}, {300.0f, 400.0f}},
        {"scroll view", AdapterAnchor::Direct::Left, true, true, {100.0f, 250.0f}, {300.0f, 500.0f}},
    };
    for (const Case& c : cases)
    {
        engine::RectTransform* rect = Anchor(c.dir, c.autoCalculate, c.scrollView);
        EXPECT_NEAR(rect->AnchoredPosition().x, c.position.x, 1e-3f) << c.name;
        EXPECT_NEAR(rect->AnchoredPosition().y, c.position.y, 1e-3f) << c.name;
        EXPECT_NEAR(rect->SizeDelta().x, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(rect->SizeDelta().y, c.size.y, 1e-3f) << c.name;
    }

    // On an object without a RectTransform the coordinate along the direction is divided by b
    // instead: 5 / 1.25 = 4 for Right and 10 / 1.25 = 8 for Top. The other axis stays as it was.
    engine::Transform* horizontal = PlainAnchor(AdapterAnchor::Direct::Right);
    EXPECT_NEAR(horizontal->LocalPosition().x, 4.0f, 1e-4f);
    EXPECT_NEAR(horizontal->LocalPosition().y, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(horizontal->LocalPosition().z, 0.0f);
    engine::Transform* vertical = PlainAnchor(AdapterAnchor::Direct::Top);
    EXPECT_NEAR(vertical->LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(vertical->LocalPosition().y, 8.0f, 1e-4f);

    // A tall screen shows the full reference height.
    EXPECT_FLOAT_EQ(AdaptedCamera()->OrthographicSize(), 9.6f);
}

TEST_F(ScreenAdaptTest, TabletMatchesTheWidthAndShowsLessHeight)
{
    SetScreen(1536, 2048); // ratio 0.75
    engine::GameObject* canvas = AdaptedCanvas();
    // 0 matches the width. The screen's 0.75 is wider than the reference ratio 1080 / 1920 =
    // 0.5625, where the match is 1, the height.
    EXPECT_FLOAT_EQ(canvas->GetComponent<engine::CanvasScaler>()->MatchWidthOrHeight(), 0.0f);
    // No UI camera in the scene.
    EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->WorldCamera(), nullptr);
    // 9.6 * 0.5625 / 0.75 = 7.2. The view keeps the reference width of 10.8 units, so its height
    // drops from 19.2 to 14.4.
    EXPECT_NEAR(AdaptedCamera()->OrthographicSize(), 7.2f, 1e-4f);
}

TEST_F(ScreenAdaptTest, BackgroundsFollowTheMainCamera)
{
    SetScreen(1536, 2048);
    AdaptedCamera(); // 7.2
    engine::GameObject* bg = engine::GameObject::Create("Bg");
    auto* renderer = bg->AddComponent<engine::SpriteRenderer>();
    bg->AddComponent<AdaptBg>();
    engine::GameObject* spine = engine::GameObject::Create("SpineBg");
    spine->AddComponent<engine::SkeletonAnimation>();
    spine->AddComponent<AdaptSpineBg>();
    // Both act when they start, on the next frame.
    m_App.RunFrames(1);
    EXPECT_EQ(renderer->DrawMode(), engine::SpriteDrawMode::Sliced);
    // h = 7.2 / 9.6 * 1080 / 100 = 8.1, a 9:16 rectangle.
    EXPECT_NEAR(renderer->Size().y, 8.1f, 1e-4f);
    // The divisor is 1920 / 1080, which makes the width about 4.556.
    EXPECT_NEAR(renderer->Size().x, 8.1f / 1.7777778f, 1e-4f);
    // The scale is the camera's share of its reference size, 7.2 / 9.6 = 0.75, on x and y. z is
    // written as 0, not left at 1.
    EXPECT_NEAR(spine->GetTransform()->LocalScale().x, 0.75f, 1e-5f);
    EXPECT_NEAR(spine->GetTransform()->LocalScale().y, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(spine->GetTransform()->LocalScale().z, 0.0f);

    // Without the component they adapt, nothing happens.
    engine::GameObject* empty = engine::GameObject::Create("Empty");
    // A scale that is still one, rather than 0.75 with z at 0, shows that AdaptSpineBg wrote
    // nothing.
    empty->AddComponent<AdaptSpineBg>();
    empty->AddComponent<AdaptBg>();
    m_App.RunFrames(1);
    EXPECT_EQ(empty->GetTransform()->LocalScale(), engine::Vector3::One());
}

TEST_F(ScreenAdaptTest, CheckFrameRemovesItselfOnItsSecondFrame)
{
    engine::GameObject* object = engine::GameObject::Create("Checked");
    object->AddComponent<CheckFrame>();
    m_App.RunFrames(1);
    // Fatal on failure, because the next check dereferences the component.
    ASSERT_NE(object->GetComponent<CheckFrame>(), nullptr);
    EXPECT_EQ(object->GetComponent<CheckFrame>()->frameCnt, 1);
    m_App.RunFrames(1);
    // The removal is complete when the second frame ends; it does not wait for a third.
    EXPECT_EQ(object->GetComponent<CheckFrame>(), nullptr);
}

} // namespace
