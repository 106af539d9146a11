/*
 * Checks helpers that draw random numbers, either from the engine's random or from generators that
 * keep seeds of their own. Whole-number ranges exclude their upper end, and the distribution tests
 * compare the share of each result over many draws with the expected one. A weighted pick has two
 * stages, float chances into whole weights and a roll into an index, and each stage also has a
 * test of its own. The seeded streams are global state, so a test that expects exact values sets
 * their seeds first. Refused input gives a fixed result, and a log capture shows whether it was
 * reported.
 */
#include "core/helpers/AahRandom.h"
#include "core/helpers/GameMathRandom.h"
#include "core/helpers/ToolsRandom.h"
#include "core/helpers/UniformRandom.h"
#include "support/LogCapture.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace
{

// The rarest value looked for is 1.0 among the 1001 steps of RandomFloat(0, 1.001); 20000 draws
// miss it with a chance of about e^-20. A much smaller count could miss it, and the shares checked
// below would scatter more.
constexpr int Draws = 20000;

TEST(ToolsRandomTest, RandomIntStaysInItsRange)
{
    testing_support::SeededRandom seeded(7);
    std::set<std::int32_t> seen;
    for (int i = 0; i < Draws; ++i)
    {
        const std::int32_t v = Tools::RandomInt(-2, 3, false);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The values are -2, -1, 0, 1 and 2. Seeing all five shows that none is left out around zero.
    EXPECT_EQ(seen.size(), 5u);
    // An empty range answers its lower bound, whichever generator the flag selects.
    EXPECT_EQ(Tools::RandomInt(4, 4, false), 4);
    EXPECT_EQ(Tools::RandomInt(4, 4, true), 4);
    // This range is 4294967295 wide, which does not fit into an int32, so the width must not be
    // computed in that type.
    const std::int32_t wide = Tools::RandomInt(std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max(), false);
    EXPECT_LT(wide, std::numeric_limits<std::int32_t>::max());
}

TEST(ToolsRandomTest, MinAboveMaxIsLogged)
{
    testing_support::LogCapture log;
    EXPECT_EQ(Tools::RandomInt(5, 1, false), 5);
    EXPECT_TRUE(log.HasError("Tools.RandomInt"));
}

TEST(ToolsRandomTest, FixedSeedRepeatsItsSequence)
{
    // The last argument, true, selects this shared generator. Seeding it again before the second
    // loop puts it back to its start, so the same 20 values must follow.
    Tools::randomSeed().Seed(Tools::FixedSeed);
    std::vector<std::int32_t> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Tools::RandomInt(0, 1000, true));
    Tools::randomSeed().Seed(Tools::FixedSeed);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Tools::RandomInt(0, 1000, true), first[static_cast<std::size_t>(i)]);
    // The engine's random does not move the fixed-seed sequence.
    UniformRandom fresh(Tools::FixedSeed);
    EXPECT_EQ(fresh.Range(0, 1000), first[0]);
}

TEST(ToolsRandomTest, PercentAndFloatSteps)
{
    testing_support::SeededRandom seeded(11);
    bool sawZero = false, sawOne = false, sawTop = false;
    // Each starts at the far end of [0, 1], so the first draw already replaces both.
    float lowest = 1, highest = 0;
    for (int i = 0; i < Draws; ++i)
    {
        const float p = Tools::GetRandomPercent(false);
        ASSERT_GE(p, 0.0f);
        ASSERT_LE(p, 1.0f);
        sawZero = sawZero || p == 0.0f;
        sawOne = sawOne || p == 1.0f;
        // The crit roll draws up to 1.000 this way.
        sawTop = sawTop || Tools::RandomFloat(0, 1.001f, false) == 1.0f;
        // Bounds are cut to thousandths: 0.1234 becomes 123 and 0.2 becomes 200, and whole steps
        // from 123 to 199 are drawn. The lowest result, 0.123, therefore lies below the minimum
        // that was passed in.
        const float f = Tools::RandomFloat(0.1234f, 0.2f, false);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
        const std::int32_t offset = Tools::RandomOffset();
        ASSERT_GE(offset, 1);
        ASSERT_LE(offset, 19);
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
    EXPECT_TRUE(sawTop);
    EXPECT_FLOAT_EQ(lowest, 0.123f);
    EXPECT_FLOAT_EQ(highest, 0.199f);
}

TEST(ToolsRandomTest, NoRepeatArray)
{
    testing_support::SeededRandom seeded(3);
    // Asking for as many values as the range holds gives them in ascending order, not shuffled.
    EXPECT_EQ(Tools::GetRandomNoRepeatArray(0, 5, 5), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(Tools::GetRandomNoRepeatArray(0, 5, 0).empty());
    // The picks are random, so the distinctness and the bounds are checked over many rounds.
    for (int round = 0; round < 200; ++round)
    {
        const std::vector<std::int32_t> three = Tools::GetRandomNoRepeatArray(0, 10, 3);
        ASSERT_EQ(three.size(), 3u);
        EXPECT_EQ(std::set<std::int32_t>(three.begin(), three.end()).size(), 3u);
        for (const std::int32_t v : three)
        {
            EXPECT_GE(v, 0);
            EXPECT_LT(v, 10);
        }
        // A range below zero: six distinct values of [-3, 5), zero included at most once.
        const std::vector<std::int32_t> six = Tools::GetRandomNoRepeatArray(-3, 5, 6);
        ASSERT_EQ(six.size(), 6u);
        EXPECT_EQ(std::set<std::int32_t>(six.begin(), six.end()).size(), 6u);
        EXPECT_GE(*std::min_element(six.begin(), six.end()), -3);
        EXPECT_LT(*std::max_element(six.begin(), six.end()), 5);
    }
}

TEST(ToolsRandomTest, NoRepeatArrayFromATooSmallRangeEnds)
{
    testing_support::LogCapture log;
    // The range holds three values; six are asked. This must not draw forever.
    EXPECT_EQ(Tools::GetRandomNoRepeatArray(5, 8, 6), (std::vector<std::int32_t>{5, 6, 7}));
    EXPECT_TRUE(log.HasError("Tools.GetRandomNoRepeatArray"));
    // Empty and inverted ranges have nothing to give. Each is logged as well, which with the call
    // above makes three errors.
    EXPECT_TRUE(Tools::GetRandomNoRepeatArray(4, 4, 1).empty());
    EXPECT_TRUE(Tools::GetRandomNoRepeatArray(9, 2, 2).empty());
    EXPECT_EQ(log.ErrorCount(), 3u);
}

TEST(ToolsRandomTest, IndexByRoll)
{
    const std::vector<std::int32_t> weights{30, 30};
    // The running totals are 30 and 60, and the first total that is not below the roll wins: 30
    // gives index 0, 31 gives index 1, and 61 lies past both and gives -2.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 0},  {30, 0},  {31, 1},
                                                           {60, 1}, {61, -2}, {100, -2}};
    for (const auto& [roll, index] : cases)
        EXPECT_EQ(Tools::GetIndexByRoll(weights, roll), index) << roll;
    // Zero weights cannot be hit, since rolls start at 1: the totals are 0, 0 and 5, so roll 1
    // passes the first two.
    EXPECT_EQ(Tools::GetIndexByRoll(std::vector<std::int32_t>{0, 0, 5}, 1), 2);
    EXPECT_EQ(Tools::GetIndexByRoll(std::vector<std::int32_t>{}, 1), -2);
    // Weights adding up past the int32 range do not overflow.
    const std::vector<std::int32_t> huge{std::numeric_limits<std::int32_t>::max(), 5};
    EXPECT_EQ(Tools::GetIndexByRoll(huge, std::numeric_limits<std::int32_t>::max()), 0);
}

TEST(ToolsRandomTest, RandomIndexDrawsByWeightAndReportsShortTables)
{
    testing_support::SeededRandom seeded(5);
    const std::vector<std::int32_t> weights{30, 30};
    // The third slot counts the -2 answers, which cannot serve as an array index.
    int counts[3] = {};
    for (int i = 0; i < Draws; ++i)
    {
        const std::int32_t index = Tools::GetRandomIndex(weights, 0.01f);
        ASSERT_TRUE(index == 0 || index == 1 || index == -2) << index;
        ++counts[index == -2 ? 2 : index];
    }
    // Accuracy 0.01 gives rolls from 1 to 100, so a weight of 30 is a share of 0.3. The tolerance
    // of 0.02 is about six standard deviations at this number of draws.
    EXPECT_NEAR(counts[0] / double(Draws), 0.3, 0.02);
    EXPECT_NEAR(counts[1] / double(Draws), 0.3, 0.02);
    EXPECT_NEAR(counts[2] / double(Draws), 0.4, 0.02); // rolls 61 .. 100

    // These chances become weights 25, 50 and 25, which cover all 100 rolls, so no draw may miss.
    // The assertion in the loop also keeps a negative index away from the array.
    const std::vector<float> chances{0.25f, 0.5f, 0.25f};
    int picks[3] = {};
    for (int i = 0; i < Draws; ++i)
    {
        const std::int32_t index = Tools::GetRandomIndex(chances, 0.01f);
        ASSERT_GE(index, 0);
        ++picks[index];
    }
    EXPECT_NEAR(picks[1] / double(Draws), 0.5, 0.02);
}

TEST(ToolsRandomTest, MissingTablesAndBadAccuracies)
{
    testing_support::LogCapture log;
    // The cast names the element type, which a bare nullptr cannot do. A missing table gives -1
    // silently, unlike a bad accuracy.
    EXPECT_EQ(Tools::GetRandomIndex(static_cast<const std::vector<std::int32_t>*>(nullptr), 0.01f), -1);
    EXPECT_EQ(Tools::GetRandomIndex(static_cast<const std::vector<float>*>(nullptr), 0.01f), -1);
    EXPECT_EQ(log.ErrorCount(), 0u);
    const std::vector<std::int32_t> weights{1};
    EXPECT_EQ(Tools::GetRandomIndex(weights, 0.0f), -1);
    EXPECT_EQ(Tools::GetRandomIndex(weights, -0.5f), -1);
    // NaN compares false with everything, so a check such as "accuracy <= 0" alone would let it
    // pass.
    EXPECT_EQ(Tools::GetRandomIndex(weights, std::nanf("")), -1);
    EXPECT_EQ(Tools::GetRandomIndex(weights, 2.0f), -1);
    EXPECT_EQ(log.ErrorCount(), 4u);
    // A full table at accuracy 1 always answers its one index.
    EXPECT_EQ(Tools::GetRandomIndex(weights, 1.0f), 0);
}

TEST(ToolsRandomTest, FloatChancesBecomeWholeWeights)
{
    struct Case
    {
        std::vector<float> chances;
        float accuracy;
        std::vector<std::int32_t> weights;
    };
    // Each weight is the chance divided by the accuracy, rounded to the nearest whole number: 0.29
    // at 0.01 gives 29, and 0.1234 at 0.0001 gives 1234. The binary quotient can lie just below
    // the whole number, so rounding matters.
    const Case cases[] = {
        {{0.25f, 0.5f, 0.25f}, 0.01f, {25, 50, 25}},
        {{0.29f, 0.57f, 0.14f}, 0.01f, {29, 57, 14}}, // truncating would give 28 and 56
        {{0.125f, 0.135f}, 0.01f, {12, 14}},          // halves go to the even neighbour
        {{0.1234f, 0.5f}, 0.0001f, {1234, 5000}},
        {{0.123456f, 0.000001f}, 0.000001f, {123456, 1}},
        {{0.0f, 1.0f}, 0.01f, {0, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tools::ToIndexWeights(c.chances, c.accuracy), c.weights) << c.chances[0];
}

TEST(AahRandomTest, StepFunctionsWrapInThirtyTwoBits)
{
    using GameMath::AahRandom;
    // The expected values are exact, because each result becomes the next seed of a stream and a
    // single different bit would change the whole sequence. GetInt2(2), for example, is 2207042835
    // before wrapping, and taking away 2^32 leaves -2087924461.
    EXPECT_EQ(AahRandom::GetInt1(1), 22695478);
    EXPECT_EQ(AahRandom::GetInt4(1), 48271);
    EXPECT_EQ(AahRandom::GetInt0(1), 1015568748);
    EXPECT_EQ(AahRandom::GetInt2(1), 1103527590);
    EXPECT_EQ(AahRandom::GetInt2(2), -2087924461); // the product wraps to a negative value
    EXPECT_EQ(AahRandom::GetInt3(1), 134775814);
    EXPECT_EQ(AahRandom::GetInt4(-1), -48271);
    EXPECT_EQ(AahRandom::GetInt0(std::numeric_limits<std::int32_t>::min()), -1133579425);
    EXPECT_EQ(AahRandom::GetInt4(1622613393), 0); // lands on the modulus itself
}

TEST(AahRandomTest, StreamsAdvanceTheirOwnSeeds)
{
    using namespace GameMath;
    // A draw steps the stream's seed, stores the result and returns it: Lootpack goes from 1 to
    // 22695478, and the next draw starts there. CharmDraft is drawn twice before CursedGate, which
    // still answers the first step from 1, so the two share a step function but no seed.
    SetseedLootpack(1);
    SetseedCharmdraft(1);
    SetseedCursedGate(1);
    EXPECT_EQ(AahRandom::GetInt(RandType::Lootpack), 22695478);
    EXPECT_EQ(seedLootpack(), 22695478);
    EXPECT_EQ(AahRandom::GetInt(RandType::Lootpack), AahRandom::GetInt1(22695478));
    EXPECT_EQ(AahRandom::GetInt(RandType::CharmDraft), 48271);
    EXPECT_EQ(AahRandom::GetInt(RandType::CharmDraft), AahRandom::GetInt4(48271));
    EXPECT_EQ(AahRandom::GetInt(RandType::CursedGate), 48271); // its own seed, same step
}

TEST(AahRandomTest, ZeroSeedsAreReplaced)
{
    testing_support::SeededRandom seeded(9);
    using namespace GameMath;
    // Zero is not kept as a seed: the setter stores another value in its place.
    SetseedTrinket(0);
    EXPECT_NE(seedTrinket(), 0);
    // A step landing on 0 makes the store pick a fresh seed.
    SetseedNewCurses(1622613393); // the next step is 0
    EXPECT_NE(AahRandom::GetInt(RandType::NewCurses), 0);
    EXPECT_NE(seedNewCurses(), 0);
    // These streams are not set in this test, and their seeds must not be zero either.
    EXPECT_NE(seedArtifact(), 0);
    EXPECT_NE(seedCharmdraft(), 0);
    EXPECT_NE(seedCursedGate(), 0);
}

TEST(AahRandomTest, NoSeedHasNoStream)
{
    testing_support::LogCapture log;
    // NoSeed and a value outside the enum both give 0 and one error each. GetRandomInt and its
    // relatives do accept NoSeed, as the range test below shows.
    EXPECT_EQ(GameMath::AahRandom::GetInt(GameMath::RandType::NoSeed), 0);
    EXPECT_EQ(GameMath::AahRandom::GetInt(static_cast<GameMath::RandType>(42)), 0);
    EXPECT_EQ(log.ErrorCount(), 2u);
}

TEST(AahRandomTest, GetFloatStaysBelowOne)
{
    using namespace GameMath;
    // The next CharmDraft value is 2147483646, which is 1.0 in single precision.
    SetseedCharmdraft(1097743138);
    const float f = AahRandom::GetFloat(RandType::CharmDraft);
    EXPECT_LT(f, 1.0f);
    EXPECT_GT(f, 0.9999f);
    // The draw above moved the stream on, so the seed is set again to reach the same value. The
    // largest float below 1 is about 0.99999994; times 100000000 that is 99999994.04, cut to
    // 99999994. A product in single precision would round to 99999992 instead.
    SetseedCharmdraft(1097743138);
    EXPECT_EQ(GetRandomInt(0, 100000000, RandType::CharmDraft), 99999994); // not 100000000
    for (int i = 0; i < 1000; ++i)
    {
        // The step functions can return negative values, so the lower bound needs checking as much
        // as the upper one.
        const float g = AahRandom::GetFloat(RandType::Artifact);
        ASSERT_GE(g, 0.0f);
        ASSERT_LT(g, 1.0f);
    }
}

TEST(GameMathRandomTest, DrawsStayInTheirRanges)
{
    testing_support::SeededRandom seeded(21);
    using namespace GameMath;
    // Both ways of drawing must keep the same limits: without a stream, and from a seeded one.
    for (RandType type : {RandType::NoSeed, RandType::Trinket})
    {
        for (int i = 0; i < 2000; ++i)
        {
            const std::int32_t n = GetRandomInt(3, 9, type);
            ASSERT_GE(n, 3);
            ASSERT_LT(n, 9);
            // The float and double ranges may touch their upper end through rounding, so only the
            // whole-number draw is held strictly below it.
            const float f = GetRandomFloat(-1.5f, 2.5f, type);
            ASSERT_GE(f, -1.5f);
            ASSERT_LE(f, 2.5f);
            const double d = GetRandomDouble(10, 20, type);
            ASSERT_GE(d, 10);
            ASSERT_LE(d, 20);
            // A chance of 0 must fail even if the draw is exactly 0, so the comparison has to be
            // strict. 1.01 lies above any draw in [0, 1].
            ASSERT_FALSE(GetProbabilityOutcome(0.0f, type));
            ASSERT_TRUE(GetProbabilityOutcome(1.01f, type));
            const engine::Vector2 p = GetRandomPointInUnitCircle();
            // The small excess over 1 leaves room for rounding in the squared length.
            ASSERT_LE(p.SqrMagnitude(), 1.0001f);
        }
        EXPECT_EQ(GetRandomInt(5, 5, type), 5);
    }
}

TEST(GameMathRandomTest, RouletteIndex)
{
    using GameMath::GetRouletteIndex;
    // The sum is 4 and the running totals are 0, 3, 3 and 4; the first total above share times sum
    // wins. 0.74 gives 2.96 and index 1, 0.76 gives 3.04 and index 3, and 0 skips the leading zero
    // weight.
    const std::vector<float> weights{0, 3, 0, 1};
    EXPECT_EQ(GetRouletteIndex(weights, 1.0f), 1); // no running total exceeds the whole sum
    EXPECT_EQ(GetRouletteIndex(weights, 0.0f), 1);
    EXPECT_EQ(GetRouletteIndex(weights, 0.74f), 1);
    EXPECT_EQ(GetRouletteIndex(weights, 0.76f), 3);
    // An empty table answers 0, which is not a valid index into it, so a caller has to check for
    // emptiness itself.
    EXPECT_EQ(GetRouletteIndex(std::vector<float>{}, 0.5f), 0);
    testing_support::SeededRandom seeded(2);
    // With only zero weights there is no proportion to follow, and the pick falls on any of the
    // indices. Over 200 tries both must turn up.
    std::set<std::int32_t> zeros;
    for (int i = 0; i < 200; ++i)
        zeros.insert(GetRouletteIndex(std::vector<float>{0, 0}, 0.5f));
    EXPECT_EQ(zeros, (std::set<std::int32_t>{0, 1}));
}

TEST(GameMathRandomTest, RouletteOutcomesAndListElements)
{
    testing_support::SeededRandom seeded(4);
    using namespace GameMath;
    // Index 2 holds 3 of the total weight 4, hence the share of 0.75 below, while index 1 has
    // weight 0 and must not be picked at all.
    const std::vector<float> weights{1, 0, 3};
    const std::vector<std::int32_t> picks = GetRouletteOutcome(weights, 4000, RandType::Artifact);
    ASSERT_EQ(picks.size(), 4000u);
    EXPECT_EQ(std::count(picks.begin(), picks.end(), 1), 0);
    EXPECT_NEAR(std::count(picks.begin(), picks.end(), 2) / 4000.0, 0.75, 0.03);
    EXPECT_TRUE(GetRouletteOutcome(weights, 0).empty());

    const std::vector<int> list{4, 5, 6};
    for (int i = 0; i < 100; ++i)
    {
        const int v = GetRandomListElement(list);
        ASSERT_TRUE(v >= 4 && v <= 6);
        const int w = GetRandomListElement(list, RandType::Lootpack);
        ASSERT_TRUE(w >= 4 && w <= 6);
        const int a = GetRandomArrayElement(std::span<const int>(list));
        ASSERT_TRUE(a >= 4 && a <= 6);
    }
    testing_support::LogCapture log;
    // An empty list gives the element type's default value, 0 for int, together with an error.
    EXPECT_EQ(GetRandomListElement(std::vector<int>{}), 0);
    EXPECT_TRUE(log.HasError("GetRandomListElement"));
}

} // namespace
