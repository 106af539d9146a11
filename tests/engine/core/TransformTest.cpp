/*
 * Checks how position, rotation and scale combine through a parent chain, the vector, quaternion,
 * matrix and rectangle math, and how a RectTransform turns anchors, pivot and size into a
 * rectangle. The scene tests build their objects under a HeadlessApp held by the fixture; the math
 * tests need none. The rectangle tests share a 1080 by 1920 canvas with one child. Measured from
 * the canvas's central pivot, its edges lie at -540 and 540 across and at -960 and 960 up, and
 * many expected values start from these numbers.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "support/HeadlessApp.h"

#include <gtest/gtest.h>

namespace
{

using engine::GameObject;
using engine::Quaternion;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Rotations go through sines and cosines, which leave tiny remainders where the exact answer is 0,
// so components are compared within a tolerance.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test
{
protected:
    testing_support::HeadlessApp app;
};

TEST_F(TransformTest, WorldPositionComposesTheParentChain)
{
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    // A child point is scaled, then turned, then moved by its parent: (1, 0, 0) doubles to (2, 0,
    // 0), turns to (0, 2, 0) and ends at (10, 2, 0).
    parent->GetTransform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    parent->GetTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    child->GetTransform()->SetLocalPosition({1.0f, 0.0f, 0.0f});

    // Counterclockwise quarter turn: local +x points up in the world.
    ExpectNear(child->GetTransform()->Position(), {10.0f, 2.0f, 0.0f});
    ExpectNear(child->GetTransform()->EulerAngles(), {0.0f, 0.0f, 90.0f});
    ExpectNear(child->GetTransform()->LossyScale(), {2.0f, 2.0f, 1.0f});
    // Directions turn with the parent but keep unit length, so the scale of 2 does not show here.
    ExpectNear(child->GetTransform()->Up(), {-1.0f, 0.0f, 0.0f});
    ExpectNear(parent->GetTransform()->InverseTransformPoint({10.0f, 2.0f, 0.0f}), {1.0f, 0.0f, 0.0f});

    // A world position goes back through the parent in reverse: (8, 0, 0) less (10, 0, 0) is (-2,
    // 0, 0), turned back it is (0, 2, 0), and halved it is (0, 1, 0).
    child->GetTransform()->SetPosition({8.0f, 0.0f, 0.0f});
    ExpectNear(child->GetTransform()->LocalPosition(), {0.0f, 1.0f, 0.0f});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues)
{
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({5.0f, 5.0f, 0.0f});
    parent->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    parent->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});

    GameObject* keepsWorld = GameObject::Create("KeepsWorld");
    keepsWorld->GetTransform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    keepsWorld->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    // Keeping the world pose means new local values: the angle becomes 45 - 30 = 15 degrees, and
    // the local scale must halve to cancel the parent's 2.
    keepsWorld->GetTransform()->SetParent(parent->GetTransform(), true);
    ExpectNear(keepsWorld->GetTransform()->Position(), {1.0f, 2.0f, 3.0f});
    ExpectNear(keepsWorld->GetTransform()->EulerAngles(), {0.0f, 0.0f, 45.0f});
    ExpectNear(keepsWorld->GetTransform()->LossyScale(), {1.0f, 1.0f, 1.0f});
    ExpectNear(keepsWorld->GetTransform()->LocalEulerAngles(), {0.0f, 0.0f, 15.0f});

    GameObject* keepsLocal = GameObject::Create("KeepsLocal");
    keepsLocal->GetTransform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    // With false the local values stay and the object jumps in the world, here to about (6.73, 6,
    // 0).
    keepsLocal->GetTransform()->SetParent(parent->GetTransform(), false);
    ExpectNear(keepsLocal->GetTransform()->LocalPosition(), {1.0f, 0.0f, 0.0f});
    const float c = std::cos(30.0f * engine::MathF::Deg2Rad);
    const float s = std::sin(30.0f * engine::MathF::Deg2Rad);
    ExpectNear(keepsLocal->GetTransform()->Position(), {5.0f + 2.0f * c, 5.0f + 2.0f * s, 0.0f});
}

TEST(MathTest, EulerAnglesRoundTrip)
{
    const Vector3 cases[] = {{0, 0, 0},  {0, 0, 90},   {0, 0, 270},   {30, 0, 0},
                             {0, 45, 0}, {10, 20, 30}, {350, 10, 200}};
    for (const Vector3& euler : cases)
    {
        const Quaternion q = Quaternion::Euler(euler);
        const Quaternion back = Quaternion::Euler(q.EulerAngles());
        // A quaternion and its negation are the same rotation, so the absolute dot product is
        // compared with 1. Comparing angles would fail where two different triples describe one
        // rotation.
        EXPECT_NEAR(std::fabs(Quaternion::Dot(q, back)), 1.0f, 1e-5f)
            << euler.x << "," << euler.y << "," << euler.z;
    }
    // A turn of -90 reads back as its positive equivalent, 270.
    ExpectNear(Quaternion::Euler(0, 0, -90).EulerAngles(), {0, 0, 270});
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
    ExpectNear(Quaternion::AngleAxis(180, {0, 0, 1}) * Vector3{1, 2, 0}, {-1, -2, 0});
}

TEST(MathTest, MatrixInverseAndSmallTypes)
{
    const auto m = engine::Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    const Vector3 p{0.5f, -1.0f, 7.0f};
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
    // A zero x scale flattens every point onto a plane, so no inverse exists and the call must
    // report that.
    engine::Matrix4x4 singular = engine::Matrix4x4::TRS({}, Quaternion::Identity(), {0, 1, 1});
    engine::Matrix4x4 out;
    EXPECT_FALSE(singular.TryInverse(out));

    // Lerp holds the factor 1.5 at 1 and stops at the end point; the unclamped form runs on to 15.
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 10}, 1.5f), (Vector2{10, 10}));
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {10, 10}, 1.5f), (Vector2{15, 15}));
    EXPECT_FLOAT_EQ(Vector3::Distance({0, 0, 0}, {3, 4, 0}), 5.0f);
    // A zero vector has no direction; it stays zero instead of becoming a division by zero length.
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ(engine::Color::Lerp(engine::Color::Black(), engine::Color::White(), 0.5f),
              (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    const engine::Rect rect{0, 0, 10, 20};
    // The minimum edges belong to the rectangle and the maximum edges do not: x = 10 is outside
    // although y = 5 is well within.
    EXPECT_TRUE(rect.Contains({0, 0}));
    EXPECT_FALSE(rect.Contains({10, 5}));
    EXPECT_EQ(rect.Center(), (Vector2{5, 10}));
}

class RectTransformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        canvas = GameObject::CreateUI("Canvas");
        canvasRect = canvas->GetRectTransform();
        canvasRect->SetSizeDelta({1080.0f, 1920.0f});
        child = GameObject::CreateUI("Child", canvas);
        childRect = child->GetRectTransform();
    }

    // Built with the fixture, so it exists before SetUp creates the first object.
    testing_support::HeadlessApp app;
    GameObject* canvas = nullptr;
    RectTransform* canvasRect = nullptr;
    GameObject* child = nullptr;
    RectTransform* childRect = nullptr;
};

TEST_F(RectTransformTest, CreateUIMakesARectTransformAndCreateDoesNot)
{
    ASSERT_NE(childRect, nullptr);
    EXPECT_EQ(GameObject::Create("Plain")->GetRectTransform(), nullptr);
    EXPECT_EQ(childRect->SizeDelta(), (Vector2{100.0f, 100.0f}));
}

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectangle)
{
    struct Case
    {
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        // Where the child's pivot lies, measured from the parent's pivot.
        Vector3 expectedLocal;
        // Measured from the child's own pivot, so its x and y are minus the pivot fraction times
        // the size: 0.5 of 200 gives -100.
        engine::Rect expectedRect;
    };
    // Size is the anchor span times the parent's size plus the size delta. Stretched over the
    // whole parent with -40, the width is 1080 - 40 = 1040; where both anchors meet on an axis the
    // span is 0 and the delta is the size itself.
    const Case cases[] = {
        // centred, fixed size
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {10, 20, 0}, {-100, -50, 200, 100}},
        // pinned to the top-left corner, pivot top-left
        {{0, 1}, {0, 1}, {0, 1}, {30, -40}, {200, 100}, {-540 + 30, 960 - 40, 0}, {0, -100, 200, 100}},
        // stretched over the whole parent with a 20-pixel inset on every side
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {0, 0, 0}, {-520, -940, 1040, 1880}},
        // stretched horizontally along the bottom
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 15}, {0, 120}, {0, -960 + 15, 0}, {-540, 0, 1080, 120}},
    };
    for (const Case& c : cases)
    {
        // Each case sets all five inputs, so nothing carries over from the case before.
        childRect->SetAnchorMin(c.anchorMin);
        childRect->SetAnchorMax(c.anchorMax);
        childRect->SetPivot(c.pivot);
        childRect->SetAnchoredPosition(c.anchored);
        childRect->SetSizeDelta(c.sizeDelta);
        ExpectNear(childRect->LocalPosition(), c.expectedLocal);
        EXPECT_EQ(childRect->Rect(), c.expectedRect);
    }
}

TEST_F(RectTransformTest, WorldCornersAreBottomLeftTopLeftTopRightBottomRight)
{
    // This puts the canvas's bottom-left corner at the world origin. The child's centre is then
    // (550, 960), and its bottom-left corner lies (100, 50) below and left of that, at (450, 910).
    canvasRect->SetLocalPosition({540.0f, 960.0f, 0.0f});
    childRect->SetSizeDelta({200.0f, 100.0f});
    childRect->SetAnchoredPosition({10.0f, 0.0f});
    const auto corners = childRect->GetWorldCorners();
    ExpectNear(corners[0], {450.0f, 910.0f, 0.0f});
    ExpectNear(corners[1], {450.0f, 1010.0f, 0.0f});
    ExpectNear(corners[2], {650.0f, 1010.0f, 0.0f});
    ExpectNear(corners[3], {650.0f, 910.0f, 0.0f});

    childRect->SetLocalScale({2.0f, 2.0f, 1.0f});
    childRect->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // The corners keep their local order, so index 0 is still the child's own bottom-left corner,
    // although the turn has carried it to the lower right in the world.
    const auto turned = childRect->GetWorldCorners();
    // Centre at (550, 960); the bottom-left corner (-100, -50) doubles to (-200, -100), then turns to (100,
    // -200).
    ExpectNear(turned[0], {550.0f + 100.0f, 960.0f - 200.0f, 0.0f});
}

TEST_F(RectTransformTest, OffsetsAndSizeHelpers)
{
    childRect->SetAnchorMin({0, 0});
    childRect->SetAnchorMax({1, 1});
    // With the anchors on the parent's corners, the offsets are insets from them: the width is
    // 1080 - 10 - 30 = 1040 and the height 1920 - 20 - 40 = 1860. An inset from the top or right
    // is negative.
    childRect->SetOffsetMin({10, 20});
    childRect->SetOffsetMax({-30, -40});
    EXPECT_EQ(childRect->Rect().Size(), (Vector2{1080 - 40, 1920 - 60}));
    EXPECT_EQ(childRect->OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(childRect->OffsetMax(), (Vector2{-30, -40}));

    // While the anchors span all 1080, a width of 500 takes a size delta of -580.
    childRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500.0f);
    EXPECT_FLOAT_EQ(childRect->Rect().width, 500.0f);

    childRect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 50.0f, 200.0f);
    // Local corners are measured from the pivot, so the local position is added below to compare
    // an edge with the parent's.
    const auto corners = childRect->GetLocalCorners();
    EXPECT_FLOAT_EQ(corners[1].y - corners[0].y, 200.0f);
    // Its top edge sits 50 below the parent's top edge (960).
    EXPECT_FLOAT_EQ(childRect->LocalPosition().y + corners[1].y, 960.0f - 50.0f);
}

TEST_F(RectTransformTest, SetLocalAndWorldPositionMoveTheAnchoredPosition)
{
    childRect->SetAnchorMin({0, 0});
    childRect->SetAnchorMax({0, 0});
    // The anchor is the canvas's bottom-left corner at (-540, -960), so a child at the centre lies
    // (540, 960) away from it. The depth of 5 passes through unchanged.
    childRect->SetLocalPosition({0.0f, 0.0f, 5.0f});
    EXPECT_EQ(childRect->AnchoredPosition(), (Vector2{540.0f, 960.0f}));
    EXPECT_FLOAT_EQ(childRect->AnchoredPosition3D().z, 5.0f);

    GameObject* other = GameObject::CreateUI("Other", canvas);
    other->GetRectTransform()->SetAnchoredPosition({100.0f, 100.0f});
    const Vector3 world = other->GetTransform()->Position();
    // The new parent is smaller and sits at depth 5, so the local values must be worked out again
    // for the world position to hold; the local z, for one, becomes -5.
    other->GetTransform()->SetParent(childRect, true);
    ExpectNear(other->GetTransform()->Position(), world);
}

} // namespace
