/*
 * Pins the easing functions in three ways: by exact values at chosen times, by the end points
 * shared by the whole list of eases, and by the text names. The list drives the end point and name
 * tests, while a separate table drives the value test. The unset ease is checked on its own
 * against the default.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <string>

using engine::Ease;
using engine::Easing;

namespace
{

// Kept by hand: Linear plus ten families in In, Out and InOut form, 31 in all. An ease missing
// here skips the end point and name tests. Unset is left out because it stands for another ease.
constexpr Ease AllEases[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

struct EaseCase
{
    Ease ease;
    float t;
    float expected;
};

} // namespace

TEST(EasingTest, ValuesAtFixedPoints)
{
    // Most values can be worked out by hand. InQuad at 0.5 is 0.5 * 0.5 = 0.25, and OutQuad
    // mirrors it as 1 - 0.25 = 0.75. InOutQuad at 0.25 is the In curve at half size, 0.5 * 0.5 *
    // 0.5 = 0.125. InBack dips below 0 and OutBack passes 1, so results must not be clamped.
    // OutBounce has two rows because 0.2 and 0.5 fall on different arcs.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f, 0.5f},           {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},       {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},  {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},     {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InSine, 0.5f, 0.2928932f},     {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},       {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},  {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},    {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},  {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBounce, 0.5f, 0.234375f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.5f, 0.5f},      {Ease::OutBounce, 0.2f, 0.3025f},
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << Easing::Name(c.ease) << " at " << c.t;
}

TEST(EasingTest, EveryEaseStartsAtZeroEndsAtOneAndClampsTime)
{
    for (Ease ease : AllEases)
    {
        // The ends must be exact. A bare 2^(10(t - 1)) would give about 0.001 at time 0, so the
        // exponential eases can't rely on that formula alone there.
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << Easing::Name(ease);
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << Easing::Name(ease);
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, -3.0f), 0.0f) << Easing::Name(ease);
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 7.0f), 1.0f) << Easing::Name(ease);
    }
}

TEST(EasingTest, UnsetFollowsTheDefault)
{
    EXPECT_EQ(Easing::Default, Ease::OutQuad);
    // Inner times are used because the eases agree at 0 and 1, where a wrong default would go
    // unnoticed.
    for (float t : {0.1f, 0.5f, 0.9f})
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Unset, t), Easing::Evaluate(Easing::Default, t));
}

TEST(EasingTest, NamesRoundTripAndUnknownNamesGiveNothing)
{
    for (Ease ease : AllEases)
    {
        const auto parsed = Easing::Parse(Easing::Name(ease));
        ASSERT_TRUE(parsed.has_value()) << Easing::Name(ease);
        EXPECT_EQ(*parsed, ease);
    }
    // The round trip would also pass with other spellings, so one name is fixed literally. The
    // lookup is case sensitive.
    EXPECT_EQ(Easing::Name(Ease::InOutBack), "InOutBack");
    EXPECT_FALSE(Easing::Parse("inoutback").has_value());
    EXPECT_FALSE(Easing::Parse("").has_value());
}
