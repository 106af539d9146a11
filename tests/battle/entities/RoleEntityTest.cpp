/*
 * Checks the hero's own behaviour: choosing a target, firing volleys, moving, pausing, healing and
 * dying. The hero changes between normal, moving and in-battle states, and its attack needs both a
 * full cooldown and the in-battle state. Tests pin its chances and attack through the tuned model,
 * place monsters at chosen distances, run frames, and read the state, the shots in flight and the
 * numbers raised. Where the hero is made after the monsters, making it already runs the frame in
 * which it finds its target.
 */
#include "tests/battle/entities/EntityFixture.h"

#include "battle/views/BloodEntity.h"
#include "battle/views/NormalAtkView.h"
#include "battle/views/NumType.h"
#include "player/ServiceChecks.h"
#include "core/pools/PoolMgr.h"
#include "core/timer/CdTicker.h"
#include "engine/core/GameObject.h"
#include "engine/pool/SpawnPool.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace entity_test
{
namespace
{

using State = GameEntity::EntityState;
using LumoFrameWork::EventManager;

class RoleEntityTest : public EntityFixture
{
protected:
    // The largest number of shots in flight over the frames (one volley at a time flies).
    std::size_t PeakShots(RoleEntity* hero, int frames)
    {
        std::size_t peak = 0;
        for (int i = 0; i < frames; ++i)
        {
            BattleFrame();
            // Sampled after each frame. The peak tells the size of a volley as long as two volleys
            // do not overlap in the air.
            peak = std::max(peak, hero->NormalAtkActionViewCount());
        }
        return peak;
    }
};

TEST_F(RoleEntityTest, TakesTheFirstMonsterInReachOnScreenAndFightsIt)
{
    // At 6.0 and 9.0: off screen (x not below 5.4) and out of reach (7 from -3.26).
    std::vector<MonsterEntity*> monsters;
    // The hero's reach ends at -3.26 + 7 = 3.74, so the monsters at 2.0 and 1.0 qualify. The
    // expected target is the one at 1.0 although it is made last, so the order of making does not
    // decide.
    for (float x : {9.0f, 6.0f, 2.0f, 1.0f})
        monsters.push_back(MakeMonster(x, 1e9));
    ASSERT_EQ(monsters.size(), 4u);
    RoleEntity* hero = MakeHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->View()->Position().x, PlayStage::HeroStarX);
    EXPECT_EQ(hero->TargetEntity(), monsters[3]);
    EXPECT_EQ(hero->TargetModel(), ModelOf(monsters[3]));
    EXPECT_EQ(hero->State(), State::InBattle);
}

TEST_F(RoleEntityTest, ADeadFirstMonsterInReachMeansNoTargetThisFrame)
{
    MonsterEntity* near = MakeMonster(0.0f, 1e9);
    MakeMonster(1.0f, 1e9);
    ASSERT_NE(near, nullptr);
    // Dead but not yet removed: the entity is still listed.
    ModelOf(near)->isDie = true;
    RoleEntity* hero = MakeHero();
    BattleFrame();
    // The living monster at 1.0 is in reach too, but the hero must not pass over the dead one to
    // take it in this frame.
    EXPECT_EQ(hero->TargetEntity(), nullptr);
    EXPECT_EQ(hero->State(), State::Normal);
}

TEST_F(RoleEntityTest, ItsTargetsDeathSendsItBackToSearchingAndItTakesTheNext)
{
    MonsterEntity* first = MakeMonster(0.0f, 20.0);
    MonsterEntity* second = MakeMonster(1.0f, 1e9);
    RoleEntity* hero = MakeHero([](TestRoleModel& m) { m.crit = 0.0; });
    // Its 20 hit points are fewer than the blow of 30 below, so that single hit kills it.
    ASSERT_EQ(hero->TargetEntity(), first);
    // The monster's own die handler disposes (and frees) its model before the hero hears of
    // the death; the hero still hears it.
    hero->HurtTarget(first, 30.0, false);
    EXPECT_EQ(hero->TargetEntity(), nullptr);
    EXPECT_EQ(hero->TargetModel(), nullptr);
    EXPECT_EQ(hero->State(), State::Normal);
    // The dead one stays first in reach until it is removed: no target meanwhile.
    RunBattleSeconds(0.1);
    EXPECT_EQ(hero->TargetEntity(), nullptr);
    // Once the dead monster has left the list, the search must find the second one without any
    // help from the test.
    ASSERT_TRUE(RunBattleUntil([hero] { return hero->TargetEntity() != nullptr; }, 60));
    EXPECT_EQ(hero->TargetEntity(), second);
    EXPECT_EQ(hero->State(), State::InBattle);
}

// The two chances given to the hero and the largest number of shots expected in the air at once.
struct VolleyCase
{
    const char* name;
    double tripleHit;
    double doubleHit;
    std::size_t shots;
};

class RoleEntityVolley : public RoleEntityTest, public ::testing::WithParamInterface<VolleyCase>
{
};

TEST_P(RoleEntityVolley, FiresOneTwoOrThreeShotsByItsChances)
{
    const VolleyCase& c = GetParam();
    RoleEntity* hero = MakeHero(
        [&c](TestRoleModel& m)
        {
            // Chances of 0 and 1 take the luck out of the roll, so each case has one possible
            // volley size.
            m.tripleHit = c.tripleHit;
            m.doubleHit = c.doubleHit;
        });
    // Enough hit points to outlast three seconds of volleys; a death would break off the firing.
    MakeMonster(0.0f, 1e12);
    ASSERT_NE(hero, nullptr);
    // Several volleys over three seconds; each lands before the next one leaves.
    EXPECT_EQ(PeakShots(hero, 180), c.shots);
}

// TripleFirst sets both chances to 1 and expects 3 shots, which fixes that the triple roll wins
// over the double.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoleEntityVolley,
    ::testing::Values(VolleyCase{"Single", 0.0, 0.0, 1}, VolleyCase{"DoubleAlways", 0.0, 1.0, 2},
                      VolleyCase{"TripleAlways", 1.0, 0.0, 3}, VolleyCase{"TripleFirst", 1.0, 1.0, 3}),
    [](const ::testing::TestParamInfo<VolleyCase>& info) { return std::string(info.param.name); });

TEST_F(RoleEntityTest, ShotsHitWithTheHerosAttackAndCrit)
{
    ASSERT_NE(MakeHero(
                  [](TestRoleModel& m)
                  {
                      m.tripleHit = 0.0;
                      m.doubleHit = 0.0;
                      m.atk = 7.0;
                      m.crit = 2.0; // a crit except on the top roll, 1 in 1001
                      m.critHurt = 3.0;
                  }),
              nullptr);
    MonsterEntity* monster = MakeMonster(0.0f, 1000.0);
    std::vector<double> numbers;
    std::vector<NumType> types;
    const auto recorder = EventManager::ShowHurtNumberEvent.Connect(
        [&](double amount, NumType type, engine::Vector3)
        {
            numbers.push_back(amount);
            types.push_back(type);
        });
    // Stops at the first number, so a single shot has landed when the hit points are read below.
    ASSERT_TRUE(RunBattleUntil([&numbers] { return !numbers.empty(); }, 300));
    // Attack 7 times crit damage 3 is 21, and 1000 - 21 leaves 979.
    EXPECT_DOUBLE_EQ(numbers.front(), 21.0);
    EXPECT_EQ(types.front(), NumType::Red);
    EXPECT_DOUBLE_EQ(ModelOf(monster)->Hp(), 979.0);
}

TEST_F(RoleEntityTest, AShotWithEveryMotionBusyGoesBackToItsPool)
{
    RoleEntity* hero = MakeHero(
        [](TestRoleModel& m)
        {
            m.tripleHit = 0.0;
            m.doubleHit = 0.0;
        });
    // Every motion in flight, waiting far longer than the test runs.
    for (const auto& action : hero->NormalAtkActions())
        action->InitAndExecute(hero->View(), engine::Vector3{0.0f, 0.0f, 0.0f}, {}, 1e6f, {});
    // Confirms the set-up: with no free motion left, the next shot has nothing to carry it.
    ASSERT_EQ(hero->GetUsefulAtkAction(), nullptr);

    // Collects the views handed back to their pools. The first one must be the shot that found no
    // motion.
    std::vector<LumoFrameWork::ViewBase*> returned;
    const auto recorder = EventManager::GlobalDeSpawnEvent.Connect([&returned](LumoFrameWork::ViewBase* view)
                                                                   { returned.push_back(view); });
    MonsterEntity* monster = MakeMonster(0.0f, 1000.0);
    ASSERT_TRUE(RunBattleUntil([&returned] { return !returned.empty(); }, 300));
    auto* shot = dynamic_cast<NormalAtkView*>(returned.front());
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(Pools().GetPool(GameEnum::PoolType::SkillEntity)->IsSpawned(shot->GetGameObject()));
    EXPECT_EQ(hero->NormalAtkActionViewCount(), 0u);
    // A shot sent back in this way must not deal its damage.
    EXPECT_DOUBLE_EQ(ModelOf(monster)->Hp(), 1000.0);
    // The attack still restarts its cooldown.
    EXPECT_FALSE(hero->NormalAtkCdTicker()->CanExecute());
}

TEST_F(RoleEntityTest, AnAttackReadyWhileMovingIsDeliveredOnTheFirstFrameInBattle)
{
    RoleEntity* hero = MakeHero(
        [](TestRoleModel& m)
        {
            m.tripleHit = 0.0;
            m.doubleHit = 0.0;
        });
    // The check further down allows a single frame for the shot to appear, so its template must be
    // loaded beforehand.
    PreloadShots(hero);
    hero->Move(true);
    MonsterEntity* monster = MakeMonster(0.0f, 1e9);
    // Long enough for the attack to become ready. The monster is in reach all this time, but a
    // moving hero must hold its fire.
    RunBattleSeconds(2.0);
    EXPECT_EQ(hero->State(), State::Moving);
    EXPECT_TRUE(hero->NormalAtkCdTicker()->CanExecute());
    EXPECT_EQ(hero->NormalAtkActionViewCount(), 0u);

    // The state changes within this call, before a frame has run; the shot itself leaves in the
    // next frame.
    hero->Model()->SetTarget(ModelOf(monster));
    EXPECT_EQ(hero->State(), State::InBattle);
    BattleFrame();
    EXPECT_EQ(hero->NormalAtkActionViewCount(), 1u);
    EXPECT_FALSE(hero->NormalAtkCdTicker()->CanExecute());
}

TEST_F(RoleEntityTest, APausedHeroNeitherCoolsDownNorMovesAndGoesOnWhenResumed)
{
    RoleEntity* hero = MakeHero();
    // The cooldown at this moment; after two paused seconds it must still read the same.
    const float passed = hero->NormalAtkCdTicker()->CdPassedTime();
    hero->Move(true);
    hero->Pause(true);
    hero->Pause(true); // twice: still paused
    RunBattleSeconds(2.0);
    EXPECT_FLOAT_EQ(hero->NormalAtkCdTicker()->CdPassedTime(), passed);
    EXPECT_FLOAT_EQ(hero->View()->Position().x, PlayStage::HeroStarX);

    // One resume undoes two pauses, so pausing is a switch and not a count.
    hero->Pause(false);
    RunBattleSeconds(2.0);
    // Two seconds are enough to cover the whole way, and the hero stops at moveX from its home
    // position instead of walking on.
    EXPECT_NEAR(hero->View()->Position().x, PlayStage::HeroStarX + hero->moveX, 1e-3f);
    hero->Move(false);
    // The state is normal at once, while the walk back home still takes the following frames.
    EXPECT_EQ(hero->State(), State::Normal);
    RunBattleSeconds(2.0);
    EXPECT_NEAR(hero->View()->Position().x, PlayStage::HeroStarX, 1e-3f);
}

TEST_F(RoleEntityTest, RegainsItsRecoveryEachSecondUpToItsMaximum)
{
    RoleEntity* hero = MakeHero([](TestRoleModel& m) { m.recoverHp = 3.0; });
    GameModel* model = hero->Model();
    const double max = model->HpMax();
    // The false keeps the change quiet, so the view goes on holding the full value.
    model->SetHp(max - 5.0, false);
    std::vector<double> healed;
    const auto recorder = EventManager::ShowRecoverNumberEvent.Connect(
        [&healed](double amount, NumType type, engine::Vector3)
        {
            EXPECT_EQ(type, NumType::RecoverHp);
            healed.push_back(amount);
        });
    // The view still shows the full value until a change: the first tick shows nothing.
    RunBattleSeconds(1.05);
    EXPECT_DOUBLE_EQ(model->Hp(), max - 2.0);
    // The second tick could add 3 but 2 are missing, so the hero stops at the maximum and the
    // number shown is the 2 really regained.
    RunBattleSeconds(1.0);
    EXPECT_DOUBLE_EQ(model->Hp(), max);
    EXPECT_EQ(healed, (std::vector<double>{2.0}));
}

TEST_F(RoleEntityTest, ItsDeathRemovesModelEntityAndBar)
{
    RoleEntity* hero = MakeHero();
    ASSERT_TRUE(RunBattleUntil([hero] { return hero->GetBloodEntity() != nullptr; }));
    // Both guids are read first, because the death takes away the hero and its bar and neither
    // pointer may be used afterwards.
    const std::int32_t guid = hero->Guid();
    const std::int32_t barGuid = hero->GetBloodEntity()->Guid();
    hero->Model()->SetHp(-1.0);
    EXPECT_EQ(Models().GetModel<GameModel>(guid), nullptr);
    EXPECT_FALSE(Alive(guid));
    EXPECT_FALSE(Alive(barGuid));
    // One more frame runs after the removal, so a leftover reference to the hero or its bar would
    // show up here.
    BattleFrame();
}

// Dispose takes every handler the hero put on the timer and the player record back.
TEST_F(RoleEntityTest, DisposeLeavesNoHandlerConnected)
{
    // Built before the hero is made, so the counts it compares with do not include the hero's
    // handlers.
    const player_test::HandlerCounts handlers({
        {"recovery tick", [this] { return GameTimer().OneSecondTickListener.Count(); }},
        {"partner slots", [this] { return User().OnPartnerSlotInfoChangeEvent.Count(); }},
        {"skill slots", [this] { return User().OnSkillSlotInfoChangeEvent.Count(); }},
        {"auto skills", [this] { return User().OnSkillAutoChangeEvent.Count(); }},
    });
    RoleEntity* hero = MakeHero();
    ASSERT_NE(hero, nullptr);
    // Without this check the test would also pass if the hero had connected nothing.
    EXPECT_TRUE(handlers.Grown());
    hero->Dispose();
    // A change of 0 from the starting counts means that each of the four lists is back to its
    // length before the hero.
    EXPECT_TRUE(handlers.Moved(0));
}

} // namespace
} // namespace entity_test
