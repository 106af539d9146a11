/*
 * Checks a keyframe curve by sampling it at times with hand-computed values. Curves are built from
 * the shape helpers, from key lists, through AddKey or from JSON, and are then read back through
 * Evaluate and Keys. Refused input has to show twice: in the return value and as an error in the
 * captured log.
 */
#include "engine/tween/AnimationCurve.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, LinearAndEaseInOutShapes)
{
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.75f), 1.5f);

    const AnimationCurve s = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
    // At 0.25 this is 3 * 0.0625 - 2 * 0.015625 = 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(s.Evaluate(0.25f), 0.15625f); // 3s^2 - 2s^3
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.0f, 2.0f, 4.0f).Evaluate(1.3f), 4.0f);
}

TEST(AnimationCurveTest, FlatOutsideTheKeysAndZeroWithoutKeys)
{
    const AnimationCurve curve = AnimationCurve::Linear(1.0f, 3.0f, 2.0f, 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.0f), 5.0f);
    // NaN compares false with both ends of the range, so its result has to be pinned: the first
    // key's value.
    EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(curve.StartTime(), 1.0f);
    EXPECT_FLOAT_EQ(curve.EndTime(), 2.0f);
}

TEST(AnimationCurveTest, HermiteUsesTangentsAndInfiniteTangentSteps)
{
    // Slope 1 on both ends of a unit span from 0 to 1 is the straight line.
    const AnimationCurve straight({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
    EXPECT_NEAR(straight.Evaluate(0.3f), 0.3f, 1e-6f);

    const float inf = std::numeric_limits<float>::infinity();
    // The infinite out tangent holds 2 across the whole span, and the jump to 7 comes exactly at
    // the second key's time.
    const AnimationCurve step({{0.0f, 2.0f, 0.0f, inf}, {1.0f, 7.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 2.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 7.0f);
}

TEST(AnimationCurveTest, KeysAreSortedAndADuplicateTimeIsRefused)
{
    testing_support::LogCapture log;
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    // AddKey returns the index after sorting: time 0 goes in front of time 1 and takes index 0,
    // then 0.5 lands between them at index 1.
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 99.0f), -1);
    EXPECT_TRUE(log.HasError("AnimationCurve::AddKey"));
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_FLOAT_EQ(curve.Keys()[1].value, 5.0f);
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1.0f), -1);
    EXPECT_EQ(curve.Length(), 3u);
}

TEST(AnimationCurveTest, ReadsBothJsonFormsAndRoundTrips)
{
    const auto objects = AnimationCurve::FromJson(nlohmann::json::parse(
        R"({"keys":[{"time":1,"value":1},{"time":0,"value":0,"inTangent":0,"outTangent":2}]})"));
    ASSERT_TRUE(objects.has_value());
    ASSERT_EQ(objects->Length(), 2u);
    // The keys were given in reverse order, so finding the tangent 2 at index 0 also shows that
    // loading sorts them.
    EXPECT_FLOAT_EQ(objects->Keys()[0].outTangent, 2.0f);

    const auto arrays = AnimationCurve::FromJson(nlohmann::json::parse(R"([[0,0],[1,1,0.5,0.5]])"));
    ASSERT_TRUE(arrays.has_value());
    EXPECT_FLOAT_EQ(arrays->Keys()[1].inTangent, 0.5f);

    const auto again = AnimationCurve::FromJson(objects->ToJson());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *objects);
}

TEST(AnimationCurveTest, MalformedJsonIsLoggedAndGivesNothing)
{
    // These texts are valid JSON, so parse succeeds and the refusal comes from FromJson. The fifth
    // one repeats time 0.
    const char* bad[] = {
        R"({"points":[]})", R"({"keys":5})", R"([[0]])", R"([{"time":"a","value":1}])",
        R"([[0,0],[0,1]])", R"("curve")",
    };
    for (const char* text : bad)
    {
        // A new capture per text keeps an error from an earlier text from satisfying the count.
        testing_support::LogCapture log;
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(text)).has_value()) << text;
        EXPECT_GE(log.ErrorCount(), 1u) << text;
    }
}
