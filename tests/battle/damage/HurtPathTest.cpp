/*
 * Checks a hit from the hero on a monster and from a monster on the hero, down to the hit points
 * left. The fixture sets the player's attack, crit and life figures, then makes the hero from
 * them, and each test makes its own monsters. Hits by the hero branch on the crit roll and the
 * boss bonus, while hits by a monster depend on its target and a dodge roll. Tests that depend on
 * a dodge roll seed the shared generator just before the hit.
 */
#include "battle/BattleFixture.h"

#include "battle/damage/GameHelperHurt.h"
#include "battle/maps/MonsterInfo.h"
#include "battle/models/MonsterModel.h"
#include "battle/models/RoleModel.h"
#include "core/GameEnum.h"
#include "core/helpers/ToolsRandom.h"
#include "engine/core/Random.h"
#include "player/FightAttribution.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace battle_test
{
namespace
{

using A = GameEnum::AttType;

// A crit chance above 1: every roll of k / 1000 (k ≤ 1000) crits.
constexpr double AlwaysCrit = 1.0005;

class HurtPathTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // Returning from the base SetUp does not stop this one, so a skip or a fatal failure there
        // has to be checked before the battle objects are used.
        if (IsSkipped() || HasFatalFailure()) return;
        SetAttribution(A::Atk, 100);
        SetAttribution(A::CritHurt, 2);
        SetAttribution(A::Crit, 0);
        // Set before the hero is made, since its 1000 hit points come from this figure; the dodge
        // test below counts down from them.
        SetAttribution(A::Life, 1000);
        m_Role = CreateRoleModel();
        ASSERT_NE(m_Role, nullptr);
    }

    void SetAttribution(A type, double value)
    {
        FightAttribution* attribution = User().GetFightAttribution(type);
        // A fatal assertion only leaves this helper. In SetUp it still keeps the test body from
        // running, but a test that calls the helper itself would go on.
        ASSERT_NE(attribution, nullptr);
        attribution->NowValue = value;
    }

    MonsterModel* Monster(double hp, double atk, bool isBoss)
    {
        return CreateModelFrom<MonsterModel>(
            std::make_shared<MonsterInfo>(&Tables(), 1, isBoss, hp, atk, 0, 0.0, 1.0f));
    }

    // The boss-hurt factor sum made different from 1, so the bonus shows.
    double RaiseBossFactor()
    {
        User().SetOtherSystemNormalFactors(GameEnum::OtherSystemFactor::Blessing, A::AddBossHurt, 0.5, false);
        const double factor = User().GetAllFactors(A::AddBossHurt, -1);
        // ASSERT_NE cannot be used here because it returns without a value. A factor of 1 would
        // make the boss tests pass with or without the bonus.
        EXPECT_NE(factor, 1.0);
        return factor;
    }

    RoleModel* m_Role = nullptr;
};

TEST_F(HurtPathTest, ACritOnABossTakesTheBonusAndTheMultiplier)
{
    const double factor = RaiseBossFactor();
    SetAttribution(A::Crit, AlwaysCrit);
    MonsterModel* boss = Monster(10000, 1, true);
    ASSERT_NE(boss, nullptr);
    bool critSeen = false;
    // The flag is read inside the change event, which shows that it is already set when listeners
    // hear of the hit.
    boss->OnModelChangeEvent.Add([&critSeen](GameModel* m) { critSeen = m->CurHurtIsCrit; });
    GameHelper::HurtModelByRole(m_Role, boss, m_Role->Atk(), true);
    // Attack 100 times the boss factor times the crit multiplier 2.
    EXPECT_DOUBLE_EQ(boss->Hp(), 10000 - 100 * factor * 2);
    EXPECT_TRUE(critSeen);
}

TEST_F(HurtPathTest, ANormalHitOnAPlainMonsterTakesTheAttack)
{
    RaiseBossFactor();
    MonsterModel* monster = Monster(1000, 1, false);
    ASSERT_NE(monster, nullptr);
    // Set beforehand so that the check at the end proves a normal hit clears it.
    monster->CurHurtIsCrit = true;
    GameHelper::HurtModelByRole(m_Role, monster, m_Role->Atk(), true);
    EXPECT_DOUBLE_EQ(monster->Hp(), 900);
    EXPECT_FALSE(monster->CurHurtIsCrit);
}

TEST_F(HurtPathTest, WithoutTheCritCalculationTheDamageIsSubtractedAsItIs)
{
    SetAttribution(A::Crit, AlwaysCrit);
    MonsterModel* monster = Monster(1000, 1, false);
    ASSERT_NE(monster, nullptr);
    std::vector<bool> flags;
    monster->OnModelHurtEvent.Add([&flags, monster](double) { flags.push_back(monster->CurHurtIsCrit); });
    GameHelper::HurtModelByRole(m_Role, monster, 30, false);
    EXPECT_DOUBLE_EQ(monster->Hp(), 970);
    // One entry also means the hurt event was raised exactly once. The crit chance is above 1, so
    // a roll taken here would have doubled the 30.
    EXPECT_EQ(flags, (std::vector<bool>{false}));
}

TEST_F(HurtPathTest, TheBaseHitHasNoBossBonus)
{
    RaiseBossFactor();
    SetAttribution(A::Crit, AlwaysCrit);
    MonsterModel* boss = Monster(1000, 1, true);
    ASSERT_NE(boss, nullptr);
    GameHelper::HurtModel(m_Role, boss, 100, true);
    // Only the multiplier applies: 1000 - 100 × 2, although the target is a boss and its factor is
    // raised.
    EXPECT_DOUBLE_EQ(boss->Hp(), 800);
}

TEST_F(HurtPathTest, NothingWithoutATargetOrFromADeadAttacker)
{
    MonsterModel* monster = Monster(1000, 1, false);
    ASSERT_NE(monster, nullptr);
    GameHelper::HurtModelByRole(m_Role, nullptr, 100, true);
    GameHelper::HurtModelByRole(nullptr, monster, 100, true);
    GameHelper::HurtModel(nullptr, monster, 100, true);
    m_Role->SetHp(0, false);
    m_Role->isDie = true;
    GameHelper::HurtModelByRole(m_Role, monster, 100, true);
    GameHelper::HurtModel(m_Role, monster, 100, true);
    EXPECT_DOUBLE_EQ(monster->Hp(), 1000);
}

TEST_F(HurtPathTest, AMonsterHitsOnlyTheHeroAndWithItsOwnAttack)
{
    MonsterModel* monster = Monster(50, 35, false);
    MonsterModel* other = Monster(50, 35, false);
    ASSERT_NE(monster, nullptr);
    ASSERT_NE(other, nullptr);
    // No target has been set yet, and another monster as target is refused in the same way.
    EXPECT_FALSE(GameHelper::HurtRoleByMonster(monster));
    monster->SetTarget(other);
    EXPECT_FALSE(GameHelper::HurtRoleByMonster(monster));
    EXPECT_DOUBLE_EQ(other->Hp(), 50);

    monster->SetTarget(m_Role);
    // Base dodge 0: only a roll of 0.00 misses, so search a seed whose first roll lands.
    std::uint32_t seed = 1;
    for (;; ++seed)
    {
        engine::Random::Seed(seed);
        if (Tools::RandomInt(0, 101, false) > 0) break;
    }
    // The search has used up the first draw of this seed, so it is seeded again to let the hit
    // meet that same draw.
    engine::Random::Seed(seed);
    EXPECT_TRUE(GameHelper::HurtRoleByMonster(monster));
    EXPECT_DOUBLE_EQ(m_Role->Hp(), 1000 - 35);
}

// The roll is k / 100 with k drawn from 0..100; the hit lands when it is above the dodge.
TEST_F(HurtPathTest, AMonsterHitLandsWhenThePercentRollIsAboveTheDodge)
{
    const float factor = static_cast<float>(User().GetAllFactors(A::AddDodge, -1));
    ASSERT_NE(factor, 0.0f);
    // Dodge() gives the set value times the factor, so dividing first brings the final dodge to
    // 0.5 whatever the factor is.
    m_Role->SetDodge(0.5f / factor);
    const float dodge = m_Role->Dodge();
    ASSERT_FLOAT_EQ(dodge, 0.5f);
    MonsterModel* monster = Monster(50, 1, false);
    ASSERT_NE(monster, nullptr);
    monster->SetTarget(m_Role);

    constexpr std::uint32_t Seed = 99;
    constexpr int Draws = 3000;
    engine::Random::Seed(Seed);
    std::vector<std::int32_t> ks;
    for (int i = 0; i < Draws; ++i)
        ks.push_back(Tools::RandomInt(0, 101, false));
    engine::Random::Seed(Seed);
    int mismatches = 0;
    int landed = 0;
    for (int i = 0; i < Draws; ++i)
    {
        // Refilled before every hit: each landed hit takes 1, and about 1500 of them would use up
        // the 1000. It also lets the check below tell whether this one hit took anything.
        m_Role->SetHp(1000, false);
        const bool hit = GameHelper::HurtRoleByMonster(monster);
        landed += hit ? 1 : 0;
        if (hit != (static_cast<float>(ks[i]) / 100.0f > dodge)) ++mismatches;
        // The returned bool and the hit points have to agree, so a miss that still hurts, or a hit
        // that does not, is counted.
        if (hit != (m_Role->Hp() < 1000)) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
    // Dodge 0.5: the rolls 0.51 and above land, 50 of the 101.
    EXPECT_EQ(landed, std::count_if(ks.begin(), ks.end(), [](std::int32_t k) { return k >= 51; }));
}

TEST_F(HurtPathTest, AMonsterWhoseHeroIsGoneHitsNothing)
{
    MonsterModel* monster = Monster(50, 1, false);
    ASSERT_NE(monster, nullptr);
    monster->SetTarget(m_Role);
    Models().RemoveModel(m_Role->Guid());
    // The model has been taken out of the battle, so the fixture's pointer to it must not be used
    // again.
    m_Role = nullptr;
    EXPECT_EQ(monster->TargetModel(), nullptr);
    EXPECT_FALSE(GameHelper::HurtRoleByMonster(monster));
}

} // namespace
} // namespace battle_test
