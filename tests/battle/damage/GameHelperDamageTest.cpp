/*
 * Checks the main-line scaling of boss health, boss attack and the two drop amounts, then the crit
 * damage and the crit roll. Each scale case goes through one dispatcher to its helper, and the
 * result is compared with a value worked out beforehand or, for rows that cannot be scaled, with
 * the row's own value and a logged error. The roll test replays one seeded random sequence, so the
 * generator has to be seeded again before each pass over it.
 */
#include "battle/damage/GameHelperDamage.h"

#include "core/helpers/ToolsRandom.h"
#include "engine/core/Random.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

enum class Formula
{
    BossHp,
    BossAtk,
    BossDrop,
    MonsterDrop
};

struct ScaleCase
{
    // Also becomes the gtest case name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    Formula formula;
    std::int32_t bossDataType;
    std::int32_t mapId;
    float value;
    // Type 1 gives the value back. Otherwise the value is raised to mapId less a reference map and
    // multiplied by a base: type 2 health at map 141 with 1.2 gives 1.2 × 1e9, and at map 139 with
    // 2.0 gives 2 to the power -1, so 5e8. Health of types 3 and 9 counts from map 278 instead of
    // 140.
    double expected;
};

double Scale(const ScaleCase& c)
{
    switch (c.formula)
    {
    case Formula::BossHp:
        return GameHelper::GetBossHp(c.bossDataType, c.mapId, c.value);
    case Formula::BossAtk:
        return GameHelper::GetBossAtk(c.bossDataType, c.mapId, c.value);
    case Formula::BossDrop:
        return GameHelper::GetBossDrop(c.bossDataType, c.mapId, c.value);
    case Formula::MonsterDrop:
        return GameHelper::GetMonsterDrop(c.bossDataType, c.mapId, c.value);
    }
    // Not reached by the four formulas; it gives the function a result should the enum hold
    // another value.
    return 0.0;
}

class MainLineScaleTest : public ::testing::TestWithParam<ScaleCase>
{
};

TEST_P(MainLineScaleTest, GivesTheMapsValue)
{
    const ScaleCase& c = GetParam();
    testing_support::LogCapture log;
    const double got = Scale(c);
    // Single precision throughout: equal to the float result within its rounding.
    EXPECT_NEAR(got, c.expected, c.expected * 1e-7) << c.name;
    EXPECT_EQ(log.ErrorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainLineScaleTest,
    ::testing::Values(ScaleCase{"HpTypeOneAsItStands", Formula::BossHp, 1, 150, 123.5f, 123.5},
                      ScaleCase{"HpTypeTwo", Formula::BossHp, 2, 141, 1.2f, 1200000000.0},
                      ScaleCase{"HpTypeTwoAtTheReference", Formula::BossHp, 2, 140, 7.3f, 1000000000.0},
                      ScaleCase{"HpTypeTwoBelowTheReference", Formula::BossHp, 2, 139, 2.0f, 500000000.0},
                      ScaleCase{"HpOtherType", Formula::BossHp, 3, 280, 1.1f,
                                static_cast<double>(1.1f * 1.1f) * 2.5000000501021934e21},
                      ScaleCase{"HpOtherTypeAtItsReference", Formula::BossHp, 9, 278, 4.0f,
                                2.5000000501021934e21},
                      ScaleCase{"AtkTypeOne", Formula::BossAtk, 1, 300, 33.5f, 33.5},
                      ScaleCase{"AtkTypeTwo", Formula::BossAtk, 2, 142, 1.1f, 12100.0},
                      ScaleCase{"AtkOtherType", Formula::BossAtk, 3, 141, 1.5f, 15000.0},
                      ScaleCase{"BossDropTypeOne", Formula::BossDrop, 1, 141, 60.0f, 60.0},
                      ScaleCase{"BossDropTypeTwo", Formula::BossDrop, 2, 141, 2.0f, 1810.0},
                      ScaleCase{"MonsterDropTypeOne", Formula::MonsterDrop, 1, 200, 4.5f, 4.5},
                      ScaleCase{"MonsterDropAtTheReference", Formula::MonsterDrop, 2, 140, 123.0f,
                                static_cast<double>(28.85f)},
                      ScaleCase{"MonsterDropTypeTwo", Formula::MonsterDrop, 2, 141, 2.0f,
                                static_cast<double>(2.0f * 28.85f)}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// A plain test can share this suite name because gtest registers the parameterised suite as
// Cases/MainLineScaleTest.
TEST(MainLineScaleTest, AValueThatScalesOutOfRangeIsLoggedAndTheRowsValueStands)
{
    struct Bad
    {
        Formula formula;
        std::int32_t bossDataType;
        std::int32_t mapId;
        float value;
        const char* member;
    };
    // Four rows overflow, such as boss health at map 1000, which needs 10 to the power 860. The
    // attack row fails by sign instead: -3 × 10000 is a small number but a negative one.
    const std::vector<Bad> cases{{Formula::BossHp, 2, 1000, 10.0f, "BossHp"},
                                 {Formula::BossHp, 3, 2000, 10.0f, "BossHp"},
                                 {Formula::BossAtk, 2, 141, -3.0f, "BossAtk"},
                                 {Formula::BossDrop, 2, 900, 50.0f, "BossRewardNum"},
                                 {Formula::MonsterDrop, 2, 900, 50.0f, "MonsteRewardNum"}};
    for (const Bad& c : cases)
    {
        testing_support::LogCapture log;
        const double got = Scale(ScaleCase{"", c.formula, c.bossDataType, c.mapId, c.value, 0.0});
        EXPECT_DOUBLE_EQ(got, static_cast<double>(c.value)) << c.member;
        EXPECT_TRUE(log.HasError("MonsterRefreshTable row " + std::to_string(c.mapId) + " " + c.member))
            << c.member;
    }
}

TEST(CritHurtTest, TheCritMultiplierTimesTheAttack)
{
    EXPECT_DOUBLE_EQ(GameHelper::GetCritHurt(2.0, 150.0), 300.0);
    EXPECT_DOUBLE_EQ(GameHelper::GetCritHurt(1.5, 0.0), 0.0);
}

// The roll is k / 1000 with k drawn from 0..1000: the same seed gives the same k, so each roll
// can be checked against the k behind it.
TEST(CritHurtTest, TheRollIsAThousandthsDrawBelowTheChance)
{
    constexpr std::uint32_t Seed = 4242;
    constexpr int Draws = 6000;
    engine::Random::Seed(Seed);
    std::vector<std::int32_t> ks;
    for (int i = 0; i < Draws; ++i)
        ks.push_back(Tools::RandomInt(0, 1001, false));
    // 6000 draws over 1001 values give each k about six times. These two assertions make sure both
    // ends really came up, as the edge chances below would otherwise prove nothing.
    ASSERT_GT(std::count(ks.begin(), ks.end(), 1000), 0);
    ASSERT_GT(std::count(ks.begin(), ks.end(), 0), 0);

    // The chances sit on edges: 0.0005 lets only k = 0 crit, 0.5 stops at k = 499 because 500 /
    // 1000 is not below it, and 1.0005 takes even k = 1000.
    for (double crit : {0.0, 0.0005, 0.5, 1.0, 1.0005, 2.0})
    {
        engine::Random::Seed(Seed);
        int mismatches = 0;
        for (int i = 0; i < Draws; ++i)
        {
            const bool expected = static_cast<double>(static_cast<float>(ks[i]) / 1000.0f) < crit;
            // Each call has to use up exactly one draw; an extra one would shift call i away from
            // ks[i] and show as mismatches at 0.5.
            if (GameHelper::IsCritHurt(crit) != expected) ++mismatches;
        }
        EXPECT_EQ(mismatches, 0) << crit;
    }

    // 0 never crits, 1 misses only on k = 1000.
    engine::Random::Seed(Seed);
    int zeroCrits = 0;
    for (int i = 0; i < Draws; ++i)
        zeroCrits += GameHelper::IsCritHurt(0.0) ? 1 : 0;
    EXPECT_EQ(zeroCrits, 0);
    engine::Random::Seed(Seed);
    int oneMisses = 0;
    for (int i = 0; i < Draws; ++i)
        oneMisses += GameHelper::IsCritHurt(1.0) ? 0 : 1;
    EXPECT_EQ(oneMisses, std::count(ks.begin(), ks.end(), 1000));
}

} // namespace
