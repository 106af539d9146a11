/*
 * Checks the arithmetic that links world, screen, viewport, rectangle and canvas coordinates, on a
 * screen of 1080 x 1920 whose centre is (540, 960). The camera test converts points both ways, the
 * rectangle test repeats one conversion for an overlay canvas and for a canvas seen by a camera,
 * and the scaler test covers the factor between reference and real screen. Expected values are
 * worked out from centre offsets, and layout is updated before rectangles are read.
 */
#include "engine/ui/UiTestSupport.h"

#include "engine/graphics/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTest;

namespace
{

// Compares each component with a tolerance, because the conversions multiply and divide floats and
// need not return exact values.
void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

} // namespace

TEST_F(UiTest, WorldCameraShowsAHundredPixelsPerUnit)
{
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<Camera>();
    object->GetTransform()->SetPosition({2, 1, -10});
    EXPECT_EQ(Camera::Main(), camera);
    // The view is twice the orthographic size high: 1920 pixels / (2 * 9.6 units) = 100.
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 100.0f);
    // The camera's own x and y land on the screen centre, and z is the distance in front of the
    // camera: 0 - (-10) = 10.
    ExpectNear(camera->WorldToScreenPoint({2, 1, 0}), {540, 960, 10});
    // 1.5 units right of the camera is 540 + 150 = 690; 2 units below it is 960 - 200 = 760.
    ExpectNear(camera->WorldToScreenPoint({3.5f, -1, 0}), {690, 760, 10});
    ExpectNear(camera->ScreenToWorldPoint({690, 760, 10}), {3.5f, -1, 0});
    // The top edge of the view lies at 1 + 9.6 = 10.6, which is viewport height 1.
    ExpectNear(camera->WorldToViewportPoint({2, 10.6f, 0}), {0.5f, 1.0f, 10});
    const Ray ray = camera->ScreenPointToRay({0, 0});
    // Screen point (0, 0) is the bottom left corner, half a view (5.4 by 9.6 units) from the
    // camera. The ray starts 0.3 in front of the camera, not at it.
    ExpectNear(ray.origin, {2 - 5.4f, 1 - 9.6f, -9.7f});
    ExpectNear(ray.direction, {0, 0, 1});

    // A smaller orthographic size zooms in.
    camera->SetOrthographicSize(4.8f);
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 200.0f);
    testing_support::LogCapture log;
    // Both a zero size and a switch away from orthographic are refused with one error each, and
    // the last valid size stays in force.
    camera->SetOrthographicSize(0);
    camera->SetOrthographic(false);
    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 4.8f);

    // The main camera is found by its tag, so removing the tag leaves none even though the camera
    // still exists.
    object->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(UiTest, ScreenPointsConvertIntoRectanglesOfOverlayAndCameraCanvases)
{
    GameObject* overlay = MakeCanvas("Overlay");
    GameObject* box = MakeRect("Box", overlay, {100, 0}, {200, 100});
    UISystem::UpdateLayout();
    Vector2 local;
    // The box centre is at (540 + 100, 960) = (640, 960), so (690, 1000) is (50, 40) from it.
    // Local points are measured from there, not from a corner.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box->GetRectTransform(), {690, 1000},
                                                                         nullptr, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 40.0f, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box->GetRectTransform(), {690, 1000}));
    // The box spans x from 540 to 740, so 900 misses it.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box->GetRectTransform(), {900, 1000}));

    GameObject* cameraObject = GameObject::Create("UICamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    cameraObject->GetTransform()->SetPosition({0, 0, -100});
    GameObject* world = MakeCanvas("CameraCanvas");
    world->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
    world->GetComponent<Canvas>()->SetWorldCamera(camera);
    // The centre of this rectangle appears at (540 - 300, 960 + 500) = (240, 1460), the point that
    // the checks below are built around.
    GameObject* target = MakeRect("Target", world, {-300, 500}, {100, 100});
    UISystem::UpdateLayout();
    // The same screen point lands on the same canvas point, whatever the camera is.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        target->GetRectTransform(), {240 + 10, 1460 - 20}, camera, local));
    EXPECT_NEAR(local.x, 10.0f, 1e-2f);
    EXPECT_NEAR(local.y, -20.0f, 1e-2f);
    EXPECT_TRUE(
        RectTransformUtility::RectangleContainsScreenPoint(target->GetRectTransform(), {240, 1460}, camera));
    // Goes from world to screen and back: the centre must project to (240, 1460), and that screen
    // point must meet the rectangle's plane at the same centre.
    const Vector3 centre = target->GetTransform()->Position();
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, centre);
    EXPECT_NEAR(screen.x, 240.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 1460.0f, 1e-2f);
    Vector3 onPlane;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(target->GetRectTransform(),
                                                                         {240, 1460}, camera, onPlane));
    ExpectNear(onPlane, centre);
    // Collapsed to nothing (scale 0), a rectangle holds no point.
    target->GetTransform()->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(target->GetRectTransform(),
                                                                          {240, 1460}, camera, local));
}

TEST_F(UiTest, ScalerMatchesWidthOrHeightOfTheReferenceScreen)
{
    GameObject* object = MakeCanvas("Canvas");
    auto* scaler = object->GetComponent<CanvasScaler>();
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({1080, 1920}), 1.0f);
    // Matching the width is the starting setting: 540 / 1080 = 0.5.
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({540, 960}), 0.5f);
    // A tall phone matching the width keeps the reference width on screen.
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({1080, 2340}), 1.0f);
    // 1 matches the height alone, so the width ratio no longer counts.
    scaler->SetMatchWidthOrHeight(1.0f);
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({1080, 2340}), 2340.0f / 1920.0f);
    scaler->SetMatchWidthOrHeight(0.5f);
    // The width ratio is 2 and the height ratio 0.5. Their logarithms to base 2, 1 and -1, average
    // to 0, giving a factor of 1; a plain average would give 1.25.
    EXPECT_NEAR(scaler->ComputeScaleFactor({2160, 960}), 1.0f, 1e-5f) << "halfway in log space";
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    // Expand takes the smaller of the two ratios, 2 and 0.5, so the whole reference area fits.
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({2160, 960}), 0.5f);

    // Both ratios are now 0.5, so the canvas measures 540 / 0.5 = 1080 by 960 / 0.5 = 1920 units,
    // and its transform carries the 0.5.
    Backend().SetScreenSize(540, 960);
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    UISystem::UpdateLayout();
    const Rect rect = object->GetRectTransform()->Rect();
    EXPECT_FLOAT_EQ(rect.width, 1080.0f) << "the canvas keeps the reference size";
    EXPECT_FLOAT_EQ(rect.height, 1920.0f);
    EXPECT_FLOAT_EQ(object->GetTransform()->LossyScale().x, 0.5f);
}
