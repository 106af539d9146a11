/*
 * Fixes the edge behaviour of the small number and color helpers: rounding direction, ties,
 * inverted bounds, saturation and NaN. Overloads for different number types do not always agree,
 * so the int, double, float and vector forms are checked side by side. The cases call free
 * functions directly and need no setup or order.
 */
#include "core/helpers/GameMathColor.h"
#include "core/helpers/GameMathNumbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{

using namespace GameMath;

TEST(GameMathNumbersTest, Powers)
{
    EXPECT_DOUBLE_EQ(PowInt(2, 10), 1024);
    EXPECT_DOUBLE_EQ(PowInt(2, 0), 1);
    // PowInt treats a negative exponent like 0 and gives 1, whereas PowDouble returns the true
    // reciprocal power.
    EXPECT_DOUBLE_EQ(PowInt(2, -3), 1);
    EXPECT_DOUBLE_EQ(PowInt(-3, 3), -27);
    EXPECT_DOUBLE_EQ(PowInt(1.5, 2), 2.25);
    EXPECT_FLOAT_EQ(PowFloat(2.0f, 0.5f), 1.41421356f);
    EXPECT_DOUBLE_EQ(PowDouble(10, -2), 0.01);
    // The factor is (1 - 0.1)^2 = 0.81; the increase form is (1 + 0.5)^3 = 3.375. A count of 0
    // leaves a neutral 1.
    EXPECT_DOUBLE_EQ(GetTotalDiscountFactor(0.1, 2), 0.81);
    EXPECT_FLOAT_EQ(GetTotalDiscountFactor(0.1f, 2), 0.81f);
    EXPECT_DOUBLE_EQ(GetTotalIncreaseFactor(0.5, 3), 3.375);
    EXPECT_FLOAT_EQ(GetTotalIncreaseFactor(0.5f, 0), 1.0f);
}

// 0.0 and -0.0 compare equal, so the sign bit is the way to tell which argument came back. The
// order matters to callers that pass a signed zero.
TEST(GameMathNumbersTest, MaxAndMinGiveBOnATie)
{
    const double a = 0.0, b = -0.0;
    EXPECT_TRUE(std::signbit(GetMaxDouble(a, b)));
    EXPECT_TRUE(std::signbit(GetMinDouble(a, b)));
    EXPECT_FALSE(std::signbit(GetMaxFloat(-0.0f, 0.0f)));
    EXPECT_EQ(GetMaxInt(3, 7), 7);
    EXPECT_EQ(GetMinInt(3, 7), 3);
    EXPECT_FLOAT_EQ(GetMinFloat(2.5f, -1.0f), -1.0f);
}

struct RoundCase
{
    double value;
    double round;
    // Expected from RoundDoubleToInt, which goes down to the floor despite its name: 2.9 gives 2
    // and -2.1 gives -3.
    std::int32_t floorInt;
    // Expected from RoundToInt, which takes the nearest integer and sends halves to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    std::int32_t nearestInt;
};

TEST(GameMathNumbersTest, RoundingTable)
{
    const RoundCase cases[] = {
        {0.5, 0, 0, 0},
        {1.5, 2, 1, 2},
        {2.5, 2, 2, 2},
        {3.5, 4, 3, 4},
        {-2.5, -2, -3, -2},
        {-0.5, -0.0, -1, 0},
        {2.9, 3, 2, 3},
        {-2.1, -2, -3, -2},
        {1e12, 1e12, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
    };
    for (const RoundCase& c : cases)
    {
        // This comparison treats -0.0 and 0.0 as equal, so the sign in the -0.5 row is not
        // verified.
        EXPECT_DOUBLE_EQ(Round(c.value), c.round) << c.value;
        EXPECT_EQ(RoundDoubleToInt(c.value), c.floorInt) << c.value;
        EXPECT_EQ(RoundToInt(c.value), c.nearestInt) << c.value;
        EXPECT_EQ(RoundToInt(static_cast<float>(c.value)), c.nearestInt) << c.value;
    }
    EXPECT_EQ(CeilToInt(2.1f), 3);
    EXPECT_EQ(CeilToInt(-2.9f), -2);
    EXPECT_EQ(FloorToInt(-2.1f), -3);
    EXPECT_EQ(FloorToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_DOUBLE_EQ(FloorDouble(-0.5), -1);
}

// The order of the tests shows when the bounds are inverted. With 5, lower bound 10 and upper
// bound 0, the int and double forms return 0, while the float form returns 10.
TEST(GameMathNumbersTest, ClampOrders)
{
    EXPECT_EQ(Clamp(5, 10, 0), 0); // upper bound first
    EXPECT_EQ(Clamp(-5, 0, 10), 0);
    EXPECT_EQ(Clamp(15, 0, 10), 10);
    EXPECT_DOUBLE_EQ(Clamp(5.0, 10.0, 0.0), 0.0);
    EXPECT_FLOAT_EQ(Clamp(5.0f, 10.0f, 0.0f), 10.0f); // the float form tests the lower bound first
    EXPECT_FLOAT_EQ(Clamp(0.5f, 0.0f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_DOUBLE_EQ(Clamp01(0.25), 0.25);
    EXPECT_DOUBLE_EQ(Clamp01(7.0), 1.0);
}

TEST(GameMathNumbersTest, LerpAndSigma)
{
    // The float form holds the factor between 0 and 1; the double and vector forms extend past the
    // end, so 1.5 gives 15.0 and (3, 6, 9).
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_DOUBLE_EQ(Lerp(0.0, 10.0, 1.5), 15.0);
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    const engine::Vector3 v = Lerp(engine::Vector3{0, 0, 0}, engine::Vector3{2, 4, 6}, 1.5f);
    EXPECT_EQ(v, (engine::Vector3{3, 6, 9}));
    EXPECT_EQ(Lerp(engine::Vector2{1, 1}, engine::Vector2{3, 5}, 0.5f), (engine::Vector2{2, 3}));
    // The tolerance lies near 0.001: a gap of 0.0009 passes and 0.0015 does not. The integer form
    // is exact.
    EXPECT_TRUE(SigmaEqual(1.0f, 1.0009f));
    EXPECT_FALSE(SigmaEqual(1.0f, 1.0015f));
    EXPECT_TRUE(SigmaEqual(1.0, 1.0009));
    EXPECT_FALSE(SigmaEqual(1.0, 1.002));
    EXPECT_TRUE(SigmaEqual(3, 3));
    EXPECT_FALSE(SigmaEqual(3, 4));
    EXPECT_FLOAT_EQ(Sin(engine::MathF::Pi / 2), 1.0f);
    EXPECT_NEAR(Cos(engine::MathF::Pi), -1.0f, 1e-6f);
}

TEST(GameMathNumbersTest, NumAppearencesOf)
{
    const std::vector<int> list{1, 2, 1, 3, 1};
    EXPECT_EQ(NumAppearencesOf(list, 1), 3);
    EXPECT_EQ(NumAppearencesOf(list, 4), 0);
    // The part viewed is {2, 1}, so matches outside it are not counted.
    EXPECT_EQ(NumAppearencesOf(std::span<const int>(list).subspan(1, 2), 1), 1);
}

TEST(GameMathColorTest, BytesAndTexts)
{
    EXPECT_EQ(ToByte(0.5f), 127); // 127.5 truncates
    EXPECT_EQ(ToByte(1.0f), 255);
    EXPECT_EQ(ToByte(2.0f), 255);
    EXPECT_EQ(ToByte(-1.0f), 0);
    EXPECT_EQ(ToByte(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(GetColorString(engine::Color{1, 0.5f, 0, 1}), "#FF7F00FF");
    EXPECT_EQ(GetColorString(engine::Color::White()), "#FFFFFFFF");
    EXPECT_EQ(GetColorString(engine::Color::Clear()), "#00000000");
    // Channels are scaled by 255 and cut, then written as red, green, blue and alpha: 0.06 * 255 =
    // 15.3 gives 0F, and 0.69 * 255 = 175.95 gives AF.
    EXPECT_EQ(GetColorString(engine::Color{0.06f, 0.69f, 0.8f, 0.2f}), "#0FAFCC33");
}

} // namespace
