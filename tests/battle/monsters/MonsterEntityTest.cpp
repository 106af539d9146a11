/*
 * Plays monsters of the plain kind and the four dungeon kinds against a hero in stepped game time,
 * and checks walking, hitting, dying and the effects that go with them. A test places a monster at
 * a given distance, usually points it at the hero with TargetHero, and steps frames until a state,
 * a hit or a removal shows. Hero losses and monster deaths are gathered by handlers connected in
 * SetUp. A kill spreads over time: the model goes at once, the entity about 0.2 game seconds
 * later, so guids are saved for the lookups that follow.
 */
#include "MonsterTestFixture.h"

#include "battle/entities/monsters/DiamondMonsterEntity.h"
#include "battle/entities/monsters/GoldMonsterEntity.h"
#include "battle/entities/monsters/MonsterEntityKinds.h"
#include "battle/entities/monsters/RelicsMonsterEntity.h"
#include "battle/entities/monsters/TraitsMonsterEntity.h"
#include "battle/views/BloodEntity.h"
#include "core/entities/EntityRegistry.h"
#include "core/events/EventManager.h"
#include "core/Tools.h"
#include "core/timer/CdTicker.h"
#include "engine/core/Random.h"
#include "player/UserMgr.h"

#include <cstdint>
#include <vector>

namespace monster_test
{
namespace
{

using State = GameEntity::EntityState;
using LumoFrameWork::EventManager;

class MonsterEntityTest : public MonsterTestFixture
{
protected:
    void SetUp() override
    {
        MonsterTestFixture::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this one by itself, and
        // m_HeroModel may then not be there to connect to.
        if (IsSkipped() || HasFatalFailure()) return;
        m_Deaths = EventManager::MonsterEntityDieEvent.Connect(engine::Action<engine::Vector3, bool>(
            [this](engine::Vector3, bool boss) { m_DeathEvents.push_back(boss); }));
        m_HeroHurts = m_HeroModel->OnModelHurtEvent.Connect(
            engine::Action<double>([this](double hurt) { m_HeroLosses.push_back(hurt); }));
    }

    // Game seconds until the monster is in battle; -1 when it is not within the limit.
    double SecondsUntilBattle(const GameEntity* monster, int maxFrames = 600)
    {
        // A frame is a sixtieth of a second. The state is read before each frame is run, so a
        // monster already in battle gives 0 and one that arrives after 200 frames gives 3.33.
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (monster->State() == State::InBattle) return frame / 60.0;
            BattleFrame();
        }
        return -1.0;
    }

    // The hero at 1 HP against the monster, with the stage's clearing on the hero's death.
    void ExpectHeroKillRemovesAttacker(GameEntity* monster)
    {
        ASSERT_NE(monster, nullptr);
        // Kept by value because the handler removes the monster, after which its pointer must not
        // be read.
        const std::int32_t attacker = monster->Guid();
        // Added, not connected: like the stage's handler it runs even after the hero's own entity
        // has removed (and so destroyed) the hero's model within the same broadcast.
        m_HeroModel->OnModelDieEvent.Add(engine::Action<GameModel*>(
            [this, attacker](GameModel*)
            {
                // Called from within the monster's own hit, so the attacker loses its model and
                // entity while its attack code is still running.
                Models().RemoveModel(attacker);
                Entities().RemoveEntity(attacker, true);
            }));
        // One HP left, so the first hit that lands kills.
        m_HeroModel->SetHp(1.0, false);
        TargetHero(monster);
        // Five seconds give room for several hits, since a single one can miss on its roll.
        ASSERT_TRUE(RunBattleUntil([this] { return Models().GetModel<RoleModel>(m_Hero->Guid()) == nullptr; },
                                   60 * 5));
        RunBattleFrames(3);
        EXPECT_EQ(Entities().GetEntity(attacker), nullptr);
    }

    std::vector<bool> m_DeathEvents;
    std::vector<double> m_HeroLosses;
    // Members rather than locals of SetUp, so the connections last through the test body.
    engine::Connection m_Deaths;
    engine::Connection m_HeroHurts;
};

TEST_F(MonsterEntityTest, PlainMonsterWalksInAndReachesBattleAfterAboutThreeSeconds)
{
    auto* monster = MakeMonster<MonsterEntity>(Info(false, 100.0, 0.0), 6.0f);
    ASSERT_NE(monster, nullptr);
    EXPECT_TRUE(monster->GetGameView()->MirrorX());
    EXPECT_EQ(CurrentAnimation(monster), "move");
    EXPECT_EQ(monster->State(), State::Normal);
    TargetHero(monster);
    EXPECT_EQ(monster->TargetEntity(), m_Hero);
    EXPECT_EQ(monster->State(), State::Moving);
    // (6 − AtkDis 2) / Speed 1.2 = 3.33 s.
    const double seconds = SecondsUntilBattle(monster);
    EXPECT_NEAR(seconds, 10.0 / 3.0, 0.05);
    // It stops in the first frame that brings it within 2; a frame's step is 1.2 / 60 = 0.02, so
    // the gap must still be above 1.95.
    EXPECT_LE(Gap(monster), 2.0f);
    EXPECT_GT(Gap(monster), 1.95f);
    // Lower monsters are drawn in front.
    EXPECT_EQ(monster->GetGameView()->OrderInLayer(), static_cast<int>(1000.0f - 100.0f * GroundY));
    RunBattleFrames(2);
    EXPECT_EQ(CurrentAnimation(monster), "attack");
}

TEST_F(MonsterEntityTest, MonsterHitsTheHeroWithItsAttackOnItsCooldown)
{
    const double atk = 7.0;
    auto* monster = MakeMonster<MonsterEntity>(Info(false, 100.0, atk), 1.5f);
    ASSERT_NE(monster, nullptr);
    TargetHero(monster);
    // At 1.5 the hero is already within the reach of 2, so five frames are enough to enter battle.
    ASSERT_GE(SecondsUntilBattle(monster, 5), 0.0);
    RunBattleSeconds(5.5);
    // One hit a second; a roll of 0.00 (one in 101) misses against the hero's dodge of 0.
    EXPECT_GE(m_HeroLosses.size(), 4u);
    EXPECT_LE(m_HeroLosses.size(), 5u);
    for (double loss : m_HeroLosses)
        EXPECT_DOUBLE_EQ(loss, atk);
}

TEST_F(MonsterEntityTest, AHitLandsWhenThePercentRollIsAboveTheHerosDodge)
{
    // Too far off to attack by itself, and no frames are run, so the hits counted below come from
    // the direct HurtTarget calls.
    auto* monster = MakeMonster<MonsterEntity>(Info(false, 100.0, 3.0), 6.0f);
    ASSERT_NE(monster, nullptr);
    TargetHero(monster);
    // Enough HP for the whole test: at most 900 hits of 3 take 2700.
    m_HeroModel->SetHpMAx(1.0e9, false);
    m_HeroModel->SetHp(1.0e9, false);
    struct Case
    {
        float dodge;
    };
    for (const Case c : {Case{0.0f}, Case{0.5f}, Case{1.0f}})
    {
        SCOPED_TRACE(c.dodge);
        m_HeroModel->SetDodge(c.dodge);
        // Read back instead of using c.dodge, because the hero's Dodge() multiplies the base by
        // the player's dodge factor.
        const float dodge = m_HeroModel->Dodge();
        constexpr int Rolls = 300;
        // The same seed is set twice: this first pass counts the rolls above the dodge, the second
        // lets the monster draw the same rolls. It works only while HurtTarget takes exactly one
        // percent roll per call; another random draw in there would shift the sequence.
        engine::Random::Seed(4242);
        int expected = 0;
        for (int i = 0; i < Rolls; ++i)
            if (Tools::GetRandomPercent(false) > dodge) ++expected;
        engine::Random::Seed(4242);
        m_HeroLosses.clear();
        for (int i = 0; i < Rolls; ++i)
            monster->HurtTarget(999.0, true);
        EXPECT_EQ(static_cast<int>(m_HeroLosses.size()), expected);
        // The damage argument is not used: every landed hit takes the monster's Atk.
        for (double loss : m_HeroLosses)
            EXPECT_DOUBLE_EQ(loss, 3.0);
    }
    // A full dodge never lands; no dodge misses only on a roll of 0.00.
    EXPECT_TRUE(m_HeroLosses.empty());
}

TEST_F(MonsterEntityTest, MonsterStandsWhenTheHeroIsDead)
{
    auto* monster = MakeMonster<MonsterEntity>(Info(false, 100.0, 5.0), 6.0f);
    ASSERT_NE(monster, nullptr);
    TargetHero(monster);
    RunBattleFrames(10);
    const float x = monster->View()->Position().x;
    const std::int32_t heroGuid = m_HeroModel->Guid();
    m_HeroModel->SetHp(-1.0);
    // The hero's entity took its dead model away.
    ASSERT_EQ(Models().GetModel<RoleModel>(heroGuid), nullptr);
    // The model is destroyed by now, so the fixture's pointer is cleared to keep it from being
    // used.
    m_HeroModel = nullptr;
    m_HeroLosses.clear();
    RunBattleSeconds(2.0);
    EXPECT_FLOAT_EQ(monster->View()->Position().x, x);
    // It keeps the Moving state while its position no longer changes, so standing still here is
    // not a state of its own.
    EXPECT_EQ(monster->State(), State::Moving);
    EXPECT_TRUE(m_HeroLosses.empty());
}

// The stage clears the field inside the hero's death, so a monster's own hit can end it: the
// attacker is removed on the spot, as ClearAllMonsters does.
TEST_F(MonsterEntityTest, AHitThatKillsTheHeroMayRemoveThePlainAttackerOnTheSpot)
{
    ExpectHeroKillRemovesAttacker(MakeMonster<MonsterEntity>(Info(false, 100.0, 50.0), 1.5f));
}

TEST_F(MonsterEntityTest, AHitThatKillsTheHeroMayRemoveTheTraitsAttackerOnTheSpot)
{
    auto* boss = MakeMonster<TraitsMonsterEntity>(Info(true, 100.0, 0.0), 1.5f);
    ASSERT_NE(boss, nullptr);
    // Its Atk is 0, so it hurts by a share of the hero's maximum; 2.0 is twice that maximum, more
    // than the 1 HP left.
    boss->Model()->SetHurPercent({2.0f});
    ExpectHeroKillRemovesAttacker(boss);
}

TEST_F(MonsterEntityTest, KilledMonsterPaysItsDropOnceAnnouncesItsDeathAndGoesAfterAFifthOfASecond)
{
    const std::int32_t gemsReward = 1006;
    const double before = User().GetRewardCount(gemsReward);
    auto* monster = MakeMonster<MonsterEntity>(Info(true, 50.0, 0.0, gemsReward, 7.0), 3.0f);
    ASSERT_NE(monster, nullptr);
    const std::int32_t guid = monster->Guid();
    monster->Model()->SetHp(-30.0);
    // No frame has run since SetHp, so the announcement, the drop and the removal of the model all
    // happen within that call.
    EXPECT_EQ(m_DeathEvents, std::vector<bool>{true});
    EXPECT_DOUBLE_EQ(User().GetRewardCount(gemsReward), before + 7.0);
    EXPECT_EQ(Models().GetModel<MonsterModel>(guid), nullptr);
    // The entity outlives its model by 0.2 seconds: still there after 0.15, gone after 0.25.
    RunBattleSeconds(0.15);
    EXPECT_EQ(Entities().GetEntity(guid), monster);
    RunBattleSeconds(0.1);
    EXPECT_EQ(Entities().GetEntity(guid), nullptr);
    RunBattleSeconds(1.0);
    EXPECT_EQ(m_DeathEvents.size(), 1u);
    EXPECT_DOUBLE_EQ(User().GetRewardCount(gemsReward), before + 7.0);
}

TEST_F(MonsterEntityTest, HitAndDeathBurstsPlayOnceAndGoBackToTheirPool)
{
    auto* monster = MakeMonster<MonsterEntity>(Info(true, 100.0, 0.0), 3.0f);
    ASSERT_NE(monster, nullptr);
    ASSERT_TRUE(RunBattleUntil([monster] { return monster->GetBloodEntity() != nullptr; }));
    // Counted after the bar has arrived, so it holds three views: the hero's, the monster's and
    // its bar's. Taken earlier, the late bar would pass for a burst.
    const std::size_t idle = Pools().HandedOutCount();
    const engine::Vector3 at = monster->View()->Position();

    monster->Model()->SetHp(60.0);
    ASSERT_TRUE(RunBattleUntil([&] { return Pools().HandedOutCount() == idle + 1; }));
    // The hit burst rides on the monster, a boss's one unit up.
    const auto children = monster->View()->GetGameObject()->Children();
    ASSERT_FALSE(children.empty());
    EXPECT_NEAR(children.back()->GetTransform()->Position().y, at.y + 1.0f, 1e-4f);
    ASSERT_TRUE(RunBattleUntil([&] { return Pools().HandedOutCount() == idle; }, 120));

    const std::int32_t guid = monster->Guid();
    monster->Model()->SetHp(-1.0);
    // The death burst stays where the monster fell, after the monster itself has gone.
    ASSERT_TRUE(RunBattleUntil([&] { return Entities().GetEntity(guid) == nullptr; }));
    RunBattleSeconds(1.0);
    // Hero view only: the monster's view, its bar and both bursts are back.
    EXPECT_EQ(Pools().HandedOutCount(), idle - 2);
}

TEST_F(MonsterEntityTest, AHitBurstStillPlayingWhenTheMonsterDiesGoesBackWithIt)
{
    auto* monster = MakeMonster<MonsterEntity>(Info(false, 100.0, 0.0), 3.0f);
    ASSERT_NE(monster, nullptr);
    ASSERT_TRUE(RunBattleUntil([monster] { return monster->GetBloodEntity() != nullptr; }));
    const std::size_t idle = Pools().HandedOutCount();
    monster->Model()->SetHp(60.0);
    ASSERT_TRUE(RunBattleUntil([&] { return Pools().HandedOutCount() == idle + 1; }));
    // Killed while its hit burst rides on its view.
    const std::int32_t guid = monster->Guid();
    monster->Model()->SetHp(-1.0);
    ASSERT_TRUE(RunBattleUntil([&] { return Entities().GetEntity(guid) == nullptr; }));
    RunBattleSeconds(2.0);
    // The view and the bar account for two; a burst left behind would make it idle − 1.
    EXPECT_EQ(Pools().HandedOutCount(), idle - 2);
}

// The gold boss shows two hit bursts per hit; killed while both ride on its view, both go back
// with it.
TEST_F(MonsterEntityTest, BothGoldBossHitBurstsStillPlayingGoBackWithIt)
{
    auto* gold = MakeMonster<GoldMonsterEntity>(Info(true, 1000.0, 0.0), 4.0f);
    ASSERT_NE(gold, nullptr);
    TargetHero(gold);
    ASSERT_TRUE(RunBattleUntil([gold] { return gold->GetBloodEntity() != nullptr; }));
    const std::size_t idle = Pools().HandedOutCount();
    gold->Model()->SetHp(600.0);
    ASSERT_TRUE(RunBattleUntil([&] { return Pools().HandedOutCount() == idle + 2; }));
    const std::int32_t guid = gold->Guid();
    gold->Model()->Die();
    ASSERT_TRUE(RunBattleUntil([&] { return Entities().GetEntity(guid) == nullptr; }));
    RunBattleSeconds(2.0);
    // The boss's view, its bar and both bursts are back.
    EXPECT_EQ(Pools().HandedOutCount(), idle - 2);
}

TEST_F(MonsterEntityTest, TheRemovalAfterDeathWaitsWhileTheBattleIsPaused)
{
    auto* monster = MakeMonster<MonsterEntity>(Info(false, 10.0, 0.0), 3.0f);
    ASSERT_NE(monster, nullptr);
    const std::int32_t guid = monster->Guid();
    monster->Model()->SetHp(-1.0);
    GameTimer().Pause(true);
    // A second is five times the removal delay, so the entity would be gone if the delay ran on
    // while paused.
    RunBattleSeconds(1.0);
    EXPECT_NE(Entities().GetEntity(guid), nullptr);
    GameTimer().Pause(false);
    RunBattleSeconds(0.25);
    EXPECT_EQ(Entities().GetEntity(guid), nullptr);
}

TEST_F(MonsterEntityTest, DungeonKindsDieWithoutDeathEventOrDrop)
{
    const std::int32_t gemsReward = 1006;
    const double before = User().GetRewardCount(gemsReward);
    // Each is given a drop of 3, so an unchanged balance shows that the kind pays nothing, not
    // that there was nothing to pay.
    std::vector<GameEntity*> monsters{
        MakeMonster<GoldMonsterEntity>(Info(true, 50.0, 0.0, gemsReward, 3.0), 3.0f),
        MakeMonster<DiamondMonsterEntity>(Info(true, 50.0, 0.0, gemsReward, 3.0), 3.0f),
        MakeMonster<RelicsMonsterEntity>(Info(true, 50.0, 0.0, gemsReward, 3.0), 3.0f),
        MakeMonster<TraitsMonsterEntity>(Info(true, 50.0, 0.0, gemsReward, 3.0), 3.0f),
    };
    std::vector<std::int32_t> guids;
    for (GameEntity* monster : monsters)
    {
        ASSERT_NE(monster, nullptr);
        guids.push_back(monster->Guid());
        // Die is the only end of the undying traits boss.
        monster->Model()->Die();
    }
    RunBattleSeconds(0.25);
    EXPECT_TRUE(m_DeathEvents.empty());
    EXPECT_DOUBLE_EQ(User().GetRewardCount(gemsReward), before);
    for (std::int32_t guid : guids)
        EXPECT_EQ(Entities().GetEntity(guid), nullptr);
}

TEST_F(MonsterEntityTest, HealthBarStaysHiddenUntilTheFirstHurt)
{
    auto* monster = MakeMonster<MonsterEntity>(Info(false, 100.0, 0.0), 3.0f);
    ASSERT_NE(monster, nullptr);
    ASSERT_TRUE(RunBattleUntil([monster] { return monster->GetBloodEntity() != nullptr; }));
    BloodEntity* bar = monster->GetBloodEntity();
    ASSERT_NE(bar->View(), nullptr);
    EXPECT_FALSE(bar->View()->GetGameObject()->ActiveSelf());
    monster->Model()->SetHp(60.0);
    EXPECT_TRUE(bar->View()->GetGameObject()->ActiveSelf());
}

TEST_F(MonsterEntityTest, MonsterRemovedBeforeItsBarArrivesLeavesNoBar)
{
    auto* monster = MakeMonster<MonsterEntity>(Info(false, 100.0, 0.0), 3.0f);
    ASSERT_NE(monster, nullptr);
    // Removed before any frame has run, so the bar is still on its way; the 30 frames then give it
    // time to turn up.
    Entities().RemoveEntity(monster->Guid(), true);
    RunBattleFrames(30);
    EXPECT_FALSE(Entities().HaveEntity<BloodEntity>());
    EXPECT_FALSE(Entities().HaveEntity<MonsterEntity>());
}

TEST_F(MonsterEntityTest, GoldBossShowsUpLeftOfItsSpawnAndRunsAwayUntilFiveAhead)
{
    auto* gold = MakeMonster<GoldMonsterEntity>(Info(true, 1000.0, 0.0), 4.0f);
    ASSERT_NE(gold, nullptr);
    EXPECT_FALSE(gold->View()->GetGameObject()->ActiveSelf());
    const float spawnX = gold->View()->Position().x;
    TargetHero(gold);
    BattleFrame();
    EXPECT_TRUE(gold->View()->GetGameObject()->ActiveSelf());
    // It appears 4 − 3.5 = 0.5 ahead of the hero, well inside the distance of 5, and so has to run
    // away. The tolerance leaves room for movement in the frame just run.
    EXPECT_NEAR(gold->View()->Position().x, spawnX - 3.5f, 0.05f);
    ASSERT_GE(SecondsUntilBattle(gold), 0.0);
    // AtkDis 2 + 3 ahead of the hero.
    EXPECT_GE(Gap(gold), 5.0f);
    EXPECT_LT(Gap(gold), 5.05f);
    RunBattleFrames(2);
    // Unlike the plain monster, it keeps its move animation in battle.
    EXPECT_EQ(CurrentAnimation(gold), "move");
    // It stops there and never hits (its attack is 0).
    const float x = gold->View()->Position().x;
    RunBattleSeconds(2.0);
    EXPECT_FLOAT_EQ(gold->View()->Position().x, x);
    for (double loss : m_HeroLosses)
        EXPECT_DOUBLE_EQ(loss, 0.0);
}

TEST_F(MonsterEntityTest, RelicsBossStandsSixUnitsAwayAndNeverPlaysAnAttack)
{
    auto* boss = MakeMonster<RelicsMonsterEntity>(Info(true, 1000.0, 0.0), 9.0f);
    auto* plain = MakeMonster<RelicsMonsterEntity>(Info(false, 1000.0, 0.0), 9.0f);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(boss->isBoss);
    EXPECT_FALSE(plain->isBoss);
    EXPECT_EQ(CurrentAnimation(boss), "stand");
    EXPECT_EQ(CurrentAnimation(plain), "move");
    TargetHero(boss);
    TargetHero(plain);
    // (9 − (AtkDis 2 + 4)) / (1.2 × 0.7) = 3.57 s.
    const double seconds = SecondsUntilBattle(boss);
    EXPECT_NEAR(seconds, 3.0 / (1.2 * 0.7), 0.05);
    EXPECT_LE(Gap(boss), 6.0f);
    EXPECT_GT(Gap(boss), 5.95f);
    // The plain one needs (9 − 2) / 1.2 = 5.83 s to arrive; with 3.57 s already gone, three more
    // seconds are enough for it to be attacking.
    RunBattleSeconds(3.0);
    EXPECT_EQ(CurrentAnimation(boss), "stand");
    EXPECT_EQ(plain->State(), State::InBattle);
    EXPECT_EQ(CurrentAnimation(plain), "attack");
}

TEST_F(MonsterEntityTest, TraitsBossTakesItsSharesOfTheHerosMaximumInTurnAndCannotDie)
{
    // The shares then come to 100, 200, 300 and 100 again, 700 in all, so the hero survives the
    // four hits.
    m_HeroModel->SetHpMAx(1000.0, false);
    m_HeroModel->SetHp(1000.0, false);
    auto* boss = MakeMonster<TraitsMonsterEntity>(Info(true, 1.0e9, 0.0), 1.5f);
    ASSERT_NE(boss, nullptr);
    boss->Model()->SetHurPercent({0.1f, 0.2f, 0.3f});
    EXPECT_TRUE(boss->Model()->IsNotDie());
    TargetHero(boss);
    ASSERT_TRUE(RunBattleUntil([this] { return m_HeroLosses.size() >= 4; }, 60 * 20));
    const std::vector<double> expected{1000.0 * static_cast<double>(0.1f), 1000.0 * static_cast<double>(0.2f),
                                       1000.0 * static_cast<double>(0.3f),
                                       1000.0 * static_cast<double>(0.1f)};
    ASSERT_GE(m_HeroLosses.size(), 4u);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(m_HeroLosses[i], expected[i], 1e-6) << i;
    EXPECT_EQ(boss->GetBloodEntity(), nullptr);

    boss->Model()->SetHp(-50.0);
    EXPECT_FALSE(boss->Model()->IsDie());
    // An ordinary monster is cut off at 0; here the negative value is kept.
    EXPECT_DOUBLE_EQ(boss->Model()->Hp(), -50.0);
    // Longer than the 0.2 seconds a dead monster's entity lasts, so a death would show.
    RunBattleSeconds(0.5);
    EXPECT_EQ(Entities().GetEntity(boss->Guid()), boss);
}

TEST_F(MonsterEntityTest, TraitsBossCooldownChangeRestartsItsTicker)
{
    auto* boss = MakeMonster<TraitsMonsterEntity>(Info(true, 1.0e9, 0.0), 1.5f);
    ASSERT_NE(boss, nullptr);
    // Long enough to fill the ticker, and with no hero targeted there is no hit to use it up.
    RunBattleSeconds(1.5);
    ASSERT_TRUE(boss->NormalAtkCdTicker()->CanExecute());
    // A change of cooldown throws away the time already passed: the full ticker has to start again
    // from 0.
    boss->Model()->SetAtkCd(2.0);
    EXPECT_FALSE(boss->NormalAtkCdTicker()->CanExecute());
    EXPECT_FLOAT_EQ(boss->NormalAtkCdTicker()->CdPassedTime(), 0.0f);
}

TEST_F(MonsterEntityTest, KindsAreNamedByTheDungeonsMapType)
{
    MonsterEntityKinds::Register();
    struct Case
    {
        std::int32_t type;
        const char* name;
    };
    // Types 1 to 4 have kinds of their own; 0 and 7 stand for values without one and get the plain
    // monster.
    for (const Case c :
         {Case{1, "DiamondMonsterEntity"}, Case{2, "GoldMonsterEntity"}, Case{3, "RelicsMonsterEntity"},
          Case{4, "TraitsMonsterEntity"}, Case{0, "MonsterEntity"}, Case{7, "MonsterEntity"}})
    {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(MonsterEntityKinds::KindName(c.type), c.name);
        EXPECT_TRUE(LumoFrameWork::EntityRegistry::Contains(c.name));
    }
    // Checks the type made, since a name could be registered for the wrong class.
    EXPECT_NE(std::dynamic_pointer_cast<TraitsMonsterEntity>(
                  LumoFrameWork::EntityRegistry::Create(MonsterEntityKinds::KindName(4), 1)),
              nullptr);
}

} // namespace
} // namespace monster_test

namespace monster_test
{
namespace
{

// The stage's own wave: each monster finds the stage's hero by itself.
class MonsterOnStageTest : public MonsterTestFixture
{
protected:
    // Turns off the fixture's own hero, so the one the monsters find is the one the stage made.
    bool MakesStandInHero() const override { return false; }
};

TEST_F(MonsterOnStageTest, MonstersOfAWaveTakeTheStagesHeroAsTarget)
{
    StartStage();
    ASSERT_TRUE(RunUntilWaveOnField());
    RunStageFrames(2);
    RoleEntity* hero = Stage().CurRoleEntity();
    ASSERT_NE(hero, nullptr);
    // An empty wave would let the loop pass without checking anything.
    ASSERT_FALSE(Stage().CurMonsters().empty());
    for (MonsterEntity* monster : Stage().CurMonsters())
    {
        EXPECT_EQ(monster->TargetEntity(), hero);
        EXPECT_NE(monster->State(), GameEntity::EntityState::Normal);
        EXPECT_EQ(monster->Model()->TargetModel(), HeroModel());
    }
}

} // namespace
} // namespace monster_test
