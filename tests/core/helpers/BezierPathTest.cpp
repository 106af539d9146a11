/*
 * Checks Bezier evaluation, sine easing, the lookup of stored paths and the component that edits
 * and saves them. Path texts live in an in-memory store that the fixture hands to PathHelper,
 * which reads the JSON on the first lookup and keeps the parsed result. The component tests build
 * a small scene, run one frame so that the component starts, then draw, save and parse the stored
 * text again to see what was really written. PathHelper and the engine runtime hold state that
 * outlives a test, so the fixture resets them.
 */
#include "core/helpers/Bezier.h"
#include "core/helpers/Easing.h"
#include "core/helpers/ITextResourceStore.h"
#include "core/helpers/PathHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{

using engine::Vector3;

// Two paths; id 7 appears twice and the first one must win.
constexpr const char* Fixture = R"({
  "Paths": [
    {"PathId": 1,
     "PathPoint": [{"x": 0, "y": 0, "z": 0}, {"x": 1, "y": 2, "z": 0}, {"x": 2, "y": 3}],
     "CtrlPoint": [{"x": 0, "y": 0, "z": 0}, {"x": 1, "y": 4, "z": 0}, {"x": 3, "y": 4, "z": 0},
                   {"x": 4, "y": 0, "z": 0}],
     "Comment": "unknown members are ignored"},
    {"PathId": 7, "PathPoint": [{"x": 9, "y": 9, "z": 9}]},
    {"PathId": 7, "PathPoint": [{"x": 5, "y": 5, "z": 5}]}
  ]
})";

// Keeps named texts in memory in place of real resources, so a test can swap the JSON between two
// lookups or make writing fail.
class FixtureStore final : public ITextResourceStore
{
public:
    // The transparent comparator lets find take a string_view without building a temporary string.
    std::map<std::string, std::string, std::less<>> texts;
    bool writable = true;

    std::optional<std::string> ReadText(std::string_view name) const override
    {
        const auto it = texts.find(name);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool WriteText(std::string_view name, std::string_view text) override
    {
        // A refused write leaves the old text in place, so a later read still sees the last stored
        // version.
        if (!writable) return false;
        texts[std::string(name)] = std::string(text);
        return true;
    }
};

class PathHelperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Clears what an earlier test loaded before the new store is attached; a kept
        // configuration would otherwise answer lookups meant for this store.
        PathHelper::Reset();
        PathHelper::SetResourceStore(&m_Store);
    }
    void TearDown() override
    {
        // PathHelper was given a plain pointer to m_Store, so it is detached here, before the
        // fixture object is destroyed.
        PathHelper::SetResourceStore(nullptr);
        PathHelper::Reset();
        engine::Runtime::Reset();
    }

    FixtureStore m_Store;
};

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(BezierFormulaTest, EndsAndMiddles)
{
    const Vector3 p0{0, 0, 0}, p1{1, 4, 0}, p2{3, 4, 2}, p3{4, 0, 0};
    ExpectNear(Bezier::CalculateCubicBezierPoint(0, p0, p1, p2, p3), p0);
    ExpectNear(Bezier::CalculateCubicBezierPoint(1, p0, p1, p2, p3), p3);
    // At t = 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8: x = 0.375 + 1.125 + 0.5 = 2, y = 1.5
    // + 1.5 = 3, z = 0.375 * 2 = 0.75.
    ExpectNear(Bezier::CalculateCubicBezierPoint(0.5f, p0, p1, p2, p3), Vector3{2, 3, 0.75f});
    ExpectNear(Bezier::CalculateCubicBezierPoint(0.5f, p0, p1, p2), 0.25f * p0 + 0.5f * p1 + 0.25f * p2);
    ExpectNear(Bezier::CalculateCubicBezierPoint(0, p0, p1, p2), p0);
    ExpectNear(Bezier::CalculateCubicBezierPoint(1, p0, p1, p2), p2);
}

TEST(EasingTest, SineEaseInOut)
{
    // The first half follows sin(pi * t / d) / 2, so a quarter of the way gives sin(pi / 4) / 2 =
    // 0.3536. The second half is its point reflection, which is why three quarters gives 1 -
    // 0.3536.
    EXPECT_NEAR(Easing::SineEaseInOut(0.25f, 0, 1, 1), 0.35355339f, 1e-6f);
    EXPECT_FLOAT_EQ(Easing::SineEaseInOut(0, 2, 10, 4), 2);
    // The third argument is the change, not the end value: halfway gives 2 + 10 / 2 = 7, and the
    // end gives 12.
    EXPECT_FLOAT_EQ(Easing::SineEaseInOut(2, 2, 10, 4), 7);
    EXPECT_FLOAT_EQ(Easing::SineEaseInOut(4, 2, 10, 4), 12);
    EXPECT_NEAR(Easing::SineEaseInOut(0.75f, 0, 1, 1), 1 - 0.35355339f, 1e-6f);
    EXPECT_FLOAT_EQ(Easing::SineEaseInOut(0, 2, 10, 0), 12); // no duration: already there
}

TEST_F(PathHelperTest, ReadsTheFixtureOnFirstUse)
{
    m_Store.texts["BezierPathConfig"] = Fixture;
    // Attaching the store loads nothing; the first GetPathItemData call does.
    EXPECT_FALSE(PathHelper::Data().has_value());
    const BerierPathItemData* path = PathHelper::GetPathItemData(1);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->PathPoint.size(), 3u);
    EXPECT_EQ(path->PathPoint[1], (Vector3{1, 2, 0}));
    // The third point in the text has no z, and the missing coordinate reads as 0.
    EXPECT_EQ(path->PathPoint[2], (Vector3{2, 3, 0}));
    ASSERT_EQ(path->CtrlPoint.size(), 4u);
    EXPECT_EQ(path->CtrlPoint[1], (Vector3{1, 4, 0}));

    const BerierPathItemData* seven = PathHelper::GetPathItemData(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->PathPoint[0], (Vector3{9, 9, 9}));
    EXPECT_EQ(seven->CtrlPoint.size(), 4u); // a member left out keeps its 4 zero points

    // Read once, then kept: a changed resource is not seen.
    m_Store.texts["BezierPathConfig"] = R"({"Paths":[]})";
    EXPECT_NE(PathHelper::GetPathItemData(1), nullptr);
}

// A failed load is not kept: the next lookup reads the store again, so PathHelper recovers once
// the text is valid, without a reset in between.
TEST_F(PathHelperTest, MissingConfigurationsAndIds)
{
    testing_support::LogCapture log;
    EXPECT_EQ(PathHelper::GetPathItemData(1), nullptr);
    EXPECT_TRUE(log.HasError("路径配置不存在,请检查路径配置"));

    m_Store.texts["BezierPathConfig"] = "not json";
    EXPECT_EQ(PathHelper::GetPathItemData(1), nullptr);
    EXPECT_TRUE(log.HasError("PathHelper: BezierPathConfig"));

    m_Store.texts["BezierPathConfig"] = R"({"Paths":[{"PathId":"one"}]})";
    EXPECT_EQ(PathHelper::GetPathItemData(1), nullptr);
    EXPECT_TRUE(log.HasError("PathId"));

    m_Store.texts["BezierPathConfig"] = Fixture;
    // Captured errors pile up, so the earlier ones are dropped before the check for the unknown
    // id.
    log.Clear();
    EXPECT_EQ(PathHelper::GetPathItemData(99), nullptr);
    EXPECT_TRUE(log.HasError("路径id:99 不存在！！！"));
}

TEST_F(PathHelperTest, GetPathSamplesWithoutTheEndPoint)
{
    // The fifth point lies far away to show that points after the fourth do not bend the curve.
    const std::vector<Vector3> cubic{{0, 0, 0}, {1, 4, 0}, {3, 4, 0}, {4, 0, 0}, {100, 100, 100}};
    // Four samples sit at t = 0, 0.25, 0.5 and 0.75; the point at t = 1 is left out.
    const std::vector<Vector3> points = PathHelper::GetPath(4, cubic);
    ASSERT_EQ(points.size(), 4u);
    for (int i = 0; i < 4; ++i)
        ExpectNear(points[static_cast<std::size_t>(i)],
                   Bezier::CalculateCubicBezierPoint(i / 4.0f, cubic[0], cubic[1], cubic[2], cubic[3]));
    const std::vector<Vector3> quadratic{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}};
    // Three points select the quadratic form. The second of two samples is at t = 0.5: x = 0.5 * 2
    // + 0.25 * 4 = 2 and y = 0.5 * 2 = 1.
    const std::vector<Vector3> q = PathHelper::GetPath(2, quadratic);
    ASSERT_EQ(q.size(), 2u);
    ExpectNear(q[1], Vector3{2, 1, 0});

    testing_support::LogCapture log;
    // Two points are too few for either form, which logs an error and returns no samples.
    EXPECT_TRUE(PathHelper::GetPath(4, std::vector<Vector3>{{0, 0, 0}, {1, 1, 1}}).empty());
    EXPECT_TRUE(log.HasError("PathHelper.GetPath"));
    EXPECT_TRUE(PathHelper::GetPath(0, cubic).empty());
}

// The authoring component on a scene object with its four control children.
Bezier* MakeBezier()
{
    engine::GameObject* root = engine::GameObject::Create("BezierTool");
    const Vector3 controls[] = {{0, 0, 0}, {1, 4, 0}, {3, 4, 0}, {4, 0, 0}};
    for (int i = 0; i < 4; ++i)
    {
        engine::GameObject* child = engine::GameObject::Create("P" + std::to_string(i), root);
        child->GetTransform()->SetPosition(controls[i]);
    }
    // The children are placed before the component is added, and layerOrder is set before the
    // frame, so both are ready when the component starts.
    Bezier* bezier = root->AddComponent<Bezier>();
    bezier->layerOrder = "Effect";
    engine::Runtime::Frame(1.0f / 60.0f);
    return bezier;
}

TEST_F(PathHelperTest, ComponentLoadsDrawsAndSaves)
{
    m_Store.texts["BezierPathConfig"] = Fixture;
    Bezier* bezier = MakeBezier();
    ASSERT_TRUE(bezier->IsStarted());
    EXPECT_EQ(bezier->lineRenderer.sortingOrder, 100);
    EXPECT_EQ(bezier->lineRenderer.sortingLayerName, "Effect");
    // The array still holds both entries with id 7, while a lookup by id stops at the first.
    ASSERT_EQ(bezier->PathDataArray.size(), 3u);
    EXPECT_EQ(bezier->PathDataArray[0].PathPoint.size(), 3u);

    // Showing the stored path.
    bezier->CurPointIndex = 0;
    bezier->UpdateSelf();
    EXPECT_EQ(bezier->lineRenderer.positions, bezier->PathDataArray[0].PathPoint);

    // Editing: 50 points from t = 0.02 to t = 1.
    bezier->Editor = true;
    bezier->DrawCurve();
    // Sample i is at t = (i + 1) / 50, so the start point is missing and the end point is present,
    // the reverse of GetPath.
    ASSERT_EQ(bezier->Points.size(), 50u);
    ExpectNear(bezier->Points[49], Vector3{4, 0, 0});
    ExpectNear(bezier->Points[0],
               Bezier::CalculateCubicBezierPoint(0.02f, {0, 0, 0}, {1, 4, 0}, {3, 4, 0}, {4, 0, 0}));

    // Saving writes the edited path with the control objects, drops the duplicate id, reads back.
    bezier->ControlPoints[3]->SetPosition(Vector3{5, 0, 0});
    // Redraws so that Points match the moved control object before they are saved.
    bezier->DrawCurve();
    bezier->Save(false);
    EXPECT_FALSE(bezier->Editor);
    const std::optional<BerierPathData> saved =
        BerierPathData::Parse(m_Store.texts["BezierPathConfig"], "test");
    ASSERT_TRUE(saved.has_value());
    // Three stored entries become two: the second one with id 7 is dropped and the one at (9, 9,
    // 9) stays.
    ASSERT_EQ(saved->Paths.size(), 2u);
    EXPECT_EQ(saved->Paths[0].PathPoint.size(), 50u);
    EXPECT_EQ(saved->Paths[0].CtrlPoint[3], (Vector3{5, 0, 0}));
    EXPECT_EQ(saved->Paths[1].PathId, 7);
    EXPECT_EQ(saved->Paths[1].PathPoint[0], (Vector3{9, 9, 9}));
    // The component's own array shrinks as well, so an index taken before a save may no longer
    // fit.
    EXPECT_EQ(bezier->PathDataArray.size(), 2u);

    // Control objects move back to the stored control points.
    bezier->ControlPoints[3]->SetPosition(Vector3{8, 8, 8});
    bezier->ResetCtrlPos();
    EXPECT_EQ(bezier->ControlPoints[3]->Position(), (Vector3{5, 0, 0}));
}

TEST_F(PathHelperTest, SavingAPathStoredWithFewControlPointsWritesAllFour)
{
    // Three stored control points, then none: both are fewer than the four control objects, so
    // overwriting existing entries alone would lose some.
    for (const char* stored : {R"("CtrlPoint": [{"x": 1}, {"x": 2}, {"x": 3}])", R"("CtrlPoint": [])"})
    {
        SCOPED_TRACE(stored);
        m_Store.texts["BezierPathConfig"] =
            std::string(R"({"Paths": [{"PathId": 3, "PathPoint": [{"x": 0}], )") + stored + "}]}";
        Bezier* bezier = MakeBezier();
        bezier->Editor = true;
        bezier->CurPointIndex = 0;
        bezier->DrawCurve();
        bezier->Save(false);
        const std::optional<BerierPathData> saved =
            BerierPathData::Parse(m_Store.texts["BezierPathConfig"], "test");
        ASSERT_TRUE(saved.has_value());
        ASSERT_EQ(saved->Paths.size(), 1u);
        // These are the child positions from MakeBezier, not the stored x values 1, 2 and 3.
        EXPECT_EQ(saved->Paths[0].CtrlPoint,
                  (std::vector<Vector3>{{0, 0, 0}, {1, 4, 0}, {3, 4, 0}, {4, 0, 0}}));
        // Destroys the tool and runs a frame, so the old object is gone before the next round
        // builds a new one.
        engine::GameObject::Destroy(bezier->GetGameObject());
        engine::Runtime::Frame(1.0f / 60.0f);
    }
}

TEST_F(PathHelperTest, AFailedSaveKeepsTheEdit)
{
    m_Store.texts["BezierPathConfig"] = Fixture;
    Bezier* bezier = MakeBezier();
    bezier->Editor = true;
    // Index 1 is the first path with id 7. Its text holds one point, so finding 50 afterwards
    // shows that the edit survived.
    bezier->CurPointIndex = 1;
    bezier->DrawCurve();
    // Writing is blocked after loading and drawing, which leaves the write as the step that fails.
    m_Store.writable = false;
    testing_support::LogCapture log;
    bezier->Save(false);
    EXPECT_TRUE(log.HasError("Bezier.Save"));
    // The duplicate is already gone from memory although nothing was stored, and the edited points
    // stay in both collections instead of being replaced by the old text.
    ASSERT_EQ(bezier->BerierPathData.Paths.size(), 2u);
    EXPECT_EQ(bezier->BerierPathData.Paths[1].PathPoint.size(), 50u);
    EXPECT_EQ(bezier->PathDataArray[1].PathPoint.size(), 50u);
}

TEST_F(PathHelperTest, ComponentWithoutConfigurationDrawsNothing)
{
    // The store is empty here, yet the four control objects exist: edit mode draws no curve
    // without a loaded path.
    Bezier* bezier = MakeBezier();
    EXPECT_TRUE(bezier->PathDataArray.empty());
    bezier->Editor = true;
    bezier->DrawCurve();
    EXPECT_TRUE(bezier->lineRenderer.positions.empty());
}

} // namespace
