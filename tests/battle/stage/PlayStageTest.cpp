#include "StageFixture.h"

#include "player/ServiceChecks.h"

#include "battle/views/RoleParamStrengthView.h"
#include "battle/views/ViewQueueData.h"
#include "player/FightAttribution.h"
#include "support/SignalTestPeer.h"
#include "support/LogCapture.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/MonsterRefreshTable.h"
#include "core/GameEnum.h"
#include "core/timer/Timer.h"
#include "core/world/GameWorld.h"
#include "engine/core/Action.h"
#include "engine/core/Connection.h"
#include "ui/guide/GuideGroupInfo.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace stage_test
{
namespace
{

class PlayStageTest : public StageFixture
{
protected:
    // A timer task fires in the frame in which its remaining delay drops below one frame, so up
    // to a frame before its nominal time, and one added before the timer's update in a frame
    // counts that frame too: each task of a chain (links) may come up to two frames early.
    static void ExpectAtTime(int frames, double seconds, const char* what, int links = 1)
    {
        const double at = frames * FrameSeconds;
        EXPECT_GE(at, seconds - (2.0 * links + 0.5) * FrameSeconds) << what;
        EXPECT_LE(at, seconds + 1.0 * FrameSeconds) << what;
    }

    // Kills every monster of the wave through its model, as a lethal hit does.
    void KillWave()
    {
        const std::vector<std::int32_t> guids = Stage().CurWaveMonsterModels();
        for (std::int32_t guid : guids)
            if (MonsterModel* model = Models().GetModel<MonsterModel>(guid)) model->SetHp(0.0);
    }

    // Frames until the map manager is on the boss wave of its current map with its monsters on
    // the field.
    void GoToBossWave()
    {
        Stage().BattleBoss();
        ASSERT_TRUE(RunUntilWaveOnField(60 * 6)) << "the boss wave did not come";
        ASSERT_TRUE(Maps().CurMap()->IsBossWave());
    }

    // The frame of each raise of the scroll event, with its flag.
    struct MoveMark
    {
        int frame;
        bool move;
    };
};

// One main-line wave on the virtual clock, as a table of when each step happens after the
// decision (frames of 1/60 s; a task fires in the frame its delay runs out).
TEST_F(PlayStageTest, OneWaveFollowsItsTimeline)
{
    std::vector<MoveMark> moves;
    engine::Connection moveListener = LumoFrameWork::EventManager::GameMapMoveEvent.Connect(
        [this, &moves](bool move) {
            moves.push_back({m_Frames, move});
        });
    std::optional<int> spawnFrame;
    engine::Connection spawnListener =
        LumoFrameWork::EventManagerOf<MonsterModel>::ModelGroupCreateEvent.Connect(
            [this, &spawnFrame](const std::vector<MonsterModel*>&)
            {
                if (!spawnFrame) spawnFrame = m_Frames;
            });
    int kills = 0;
    const auto killHandler = [&kills](int value) { kills += value; };
    User().RegisterTaskEvent(GameEnum::TaskType::KillMonster1001, killHandler);

    // The first decision resets the map, which announces the change.
    std::vector<int> decisions;
    engine::Connection decisionListener =
        Maps().OnMapChangedEvent.Connect([this, &decisions] { decisions.push_back(m_Frames); });
    StartStage();
    ASSERT_FALSE(decisions.empty());
    const int decision = decisions.front();
    const std::int32_t firstWave = Maps().CurMap()->CurWaveIndex();
    ASSERT_TRUE(RunUntilWaveOnField(200));
    ASSERT_TRUE(spawnFrame.has_value());
    ASSERT_GE(moves.size(), 2u);

    struct Step
    {
        const char* what;
        double seconds;
        int frame;
        int links;
    };
    const Step steps[] = {
        {"hero runs, scene scrolls", 0.6, moves[0].frame, 1},
        {"hero and scene stop", 0.6 + 1.5, moves[1].frame, 2},
        {"the wave's models are made", 0.6 + 1.6, *spawnFrame, 2},
    };
    for (const Step& step : steps)
        ExpectAtTime(step.frame - decision, step.seconds, step.what, step.links);
    EXPECT_TRUE(moves[0].move);
    EXPECT_FALSE(moves[1].move);
    const std::size_t waveSize = Stage().CurWaveMonsterModels().size();
    EXPECT_EQ(waveSize, Maps().CurMap()->CurWaveMonsters().size());

    // Every death dispatches the kill task; the last one decides again at once.
    const double coins = Coins();
    KillWave();
    EXPECT_EQ(kills, static_cast<int>(waveSize));
    EXPECT_TRUE(Stage().CurWaveMonsterModels().empty());
    EXPECT_TRUE(Stage().CurMonsters().empty());
    EXPECT_TRUE(Stage().BattleResult());
    EXPECT_EQ(Maps().CurMap()->CurWaveIndex(), firstWave + 1);
    EXPECT_GT(Coins(), coins) << "the drops are paid";
    const int second = m_Frames;
    moves.clear();
    ASSERT_TRUE(RunStageUntil([&moves] { return !moves.empty(); }, 120));
    ExpectAtTime(moves[0].frame - second, 0.6, "the next wave's run");
    User().UnRegisterTaskEvent(GameEnum::TaskType::KillMonster1001, killHandler);
}

// The same wave fought by the hero on the seeded random: the hero takes its first target, fires
// its volleys, each hit rolls the crit with the hero's chance and writes the monster's HP, each
// death dispatches the kill task and pays its drop, and the last death decides again at once.
TEST_F(PlayStageTest, OneWaveFoughtByTheHero)
{
    std::vector<int> decisions;
    engine::Connection decisionListener =
        Maps().OnMapChangedEvent.Connect([this, &decisions] { decisions.push_back(m_Frames); });
    struct Hit
    {
        int frame;
        std::int32_t monster;
        double lost;
        bool crit;
    };
    std::vector<Hit> hits;
    std::vector<int> deaths;
    std::vector<engine::Connection> perMonster;
    std::optional<int> spawnFrame;
    engine::Connection spawnListener =
        LumoFrameWork::EventManagerOf<MonsterModel>::ModelGroupCreateEvent.Connect(
            [&](const std::vector<MonsterModel*>& models)
            {
                if (!spawnFrame) spawnFrame = m_Frames;
                for (MonsterModel* model : models)
                {
                    perMonster.push_back(model->OnModelHurtEvent.Connect(
                        [this, &hits, model](double lost) {
                            hits.push_back({m_Frames, model->Guid(), lost, model->CurHurtIsCrit});
                        }));
                    perMonster.push_back(model->OnModelDieEvent.Connect([this, &deaths](GameModel*)
                                                                        { deaths.push_back(m_Frames); }));
                }
            });
    std::vector<int> kills;
    const auto killHandler = [this, &kills](int) { kills.push_back(m_Frames); };
    User().RegisterTaskEvent(GameEnum::TaskType::KillMonster1001, killHandler);

    StartStage();
    ASSERT_FALSE(decisions.empty());
    const int decision = decisions.front();
    RoleModel* hero = HeroModel();
    ASSERT_NE(hero, nullptr);
    // A hero that crits every other hit, to see both rolls.
    User().GetFightAttribution(GameEnum::AttType::Crit)->NowValue = 0.5;
    std::optional<int> targetFrame;
    engine::Connection targetListener = hero->OnTargetChangeEvent.Connect(
        [this, &targetFrame](LumoFrameWork::ModelBase* target)
        {
            if (target != nullptr && !targetFrame) targetFrame = m_Frames;
        });
    std::optional<int> volleyFrame;
    const double coins = Coins();
    ASSERT_TRUE(RunUntilWaveOnField(200));
    const std::vector<std::int32_t> wave = Stage().CurWaveMonsterModels();
    double drops = 0.0;
    std::map<std::int32_t, double> hpMax;
    for (std::size_t i = 0; i < wave.size(); ++i)
    {
        MonsterModel* model = MonsterModelAt(i);
        ASSERT_NE(model, nullptr);
        drops += model->MonsterInfo()->DropCount();
        hpMax[model->Guid()] = model->HpMax();
    }
    ASSERT_TRUE(RunStageUntil(
        [&]
        {
            if (!volleyFrame && Stage().CurRoleEntity() != nullptr &&
                Stage().CurRoleEntity()->NormalAtkActionViewCount() > 0)
                volleyFrame = m_Frames;
            return deaths.size() == wave.size();
        },
        60 * 120))
        << "the hero did not clear the wave";

    ASSERT_TRUE(targetFrame && volleyFrame && !hits.empty());
    struct Order
    {
        const char* what;
        int frame;
    };
    const Order order[] = {
        {"the decision", decision},
        {"the wave's models", *spawnFrame},
        {"the hero's first target", *targetFrame},
        {"the first volley", *volleyFrame},
        {"the first hit", hits.front().frame},
        {"the first death", deaths.front()},
        {"the last death", deaths.back()},
    };
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LE(order[i - 1].frame, order[i].frame) << order[i - 1].what << " before " << order[i].what;
    ExpectAtTime(*spawnFrame - decision, 2.2, "the wave's models", 2);

    // Each hit takes the hero's attack, times its crit damage when the roll crits; the rolls
    // give both.
    const double atk = hero->Atk();
    int crits = 0;
    std::map<std::int32_t, std::vector<double>> taken;
    for (const Hit& hit : hits)
    {
        if (hit.crit) ++crits;
        EXPECT_NEAR(hit.lost, hit.crit ? atk * hero->CritHurt() : atk, 1e-6);
        taken[hit.monster].push_back(hit.lost);
    }
    EXPECT_GT(crits, 0);
    EXPECT_LT(crits, static_cast<int>(hits.size()));
    // The HP written: every monster died on the hit that took it to 0, not before.
    ASSERT_EQ(taken.size(), wave.size());
    for (const auto& [guid, losses] : taken)
    {
        double sum = 0.0;
        for (double each : losses)
            sum += each;
        EXPECT_GE(sum, hpMax[guid] - 1e-6);
        EXPECT_LT(sum - losses.back(), hpMax[guid]);
    }

    // Each death dispatched the kill task in its frame; the drops were paid.
    EXPECT_EQ(kills, deaths);
    EXPECT_NEAR(Coins() - coins, drops, 1e-6);
    // The last death decided again in its own frame, and the next run follows 0.6 s later.
    ASSERT_GE(decisions.size(), 2u);
    EXPECT_EQ(decisions.back(), deaths.back());
    User().UnRegisterTaskEvent(GameEnum::TaskType::KillMonster1001, killHandler);
}

// The monsters' hits roll the hero's dodge: with every hit dodged the hero loses nothing, with
// none dodged every hit lands the monster's attack.
struct DodgeCase
{
    float dodge;
    bool hurt;
};

class MonsterHitsTest : public PlayStageTest, public testing::WithParamInterface<DodgeCase>
{
};

TEST_P(MonsterHitsTest, RollTheHerosDodge)
{
    StartStage();
    RoleModel* hero = HeroModel();
    ASSERT_NE(hero, nullptr);
    hero->SetDodge(GetParam().dodge);
    // A hero that never kills, so the monsters reach it and strike.
    User().GetFightAttribution(GameEnum::AttType::Atk)->NowValue = 0.0;
    std::vector<double> losses;
    engine::Connection hurt =
        hero->OnModelHurtEvent.Connect([&losses](double lost) { losses.push_back(lost); });
    ASSERT_TRUE(RunUntilWaveOnField(200));
    const double monsterAtk = MonsterModelAt(0)->Atk();
    RunStageSeconds(20.0);
    EXPECT_EQ(!losses.empty(), GetParam().hurt);
    for (double lost : losses)
        EXPECT_DOUBLE_EQ(lost, monsterAtk);
}

INSTANTIATE_TEST_SUITE_P(Dodge, MonsterHitsTest,
                         testing::Values(DodgeCase{1.0f, false}, DodgeCase{0.0f, true}));

TEST_F(PlayStageTest, MonstersStandInTheirBand)
{
    for (int draw = 0; draw < 200; ++draw)
    {
        const engine::Vector2 first = Stage().GetMonsterBornPos(0);
        EXPECT_FLOAT_EQ(first.x, PlayStage::MonsterStarX);
        for (std::int32_t index : {1, 2, 5})
        {
            const engine::Vector2 pos = Stage().GetMonsterBornPos(index);
            const float right = pos.x - PlayStage::MonsterStarX;
            EXPECT_GE(right, 0.4f * index - 1e-4f) << index;
            EXPECT_LE(right, 0.599f * index + 1e-4f) << index;
            const float dy = pos.y - PlayStage::GroundY;
            const bool below = dy <= -0.1f + 1e-4f && dy >= -0.599f - 1e-4f;
            const bool above = dy >= 0.085f - 1e-4f && dy <= 0.599f * 0.85f + 1e-4f;
            EXPECT_TRUE(below || above) << dy;
        }
    }
}

TEST_F(PlayStageTest, BossWaveWaitsThreeSecondsAndItsKillRestoresTheHero)
{
    StartStage();
    ASSERT_TRUE(RunUntilWaveOnField(200));
    std::vector<int> moves;
    engine::Connection moveListener = LumoFrameWork::EventManager::GameMapMoveEvent.Connect(
        [this, &moves](bool move)
        {
            if (move) moves.push_back(m_Frames);
        });
    const int asked = m_Frames;
    GoToBossWave();
    ASSERT_FALSE(moves.empty());
    ExpectAtTime(moves.front() - asked, 3.0, "the boss wave's run");
    ASSERT_TRUE(Maps().CurMap()->HaveBoss);
    ASSERT_EQ(Stage().CurWaveMonsterModels().size(), 1u);
    MonsterModel* boss = MonsterModelAt(0);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->MonsterInfo()->IsBoss());

    RoleModel* hero = HeroModel();
    ASSERT_NE(hero, nullptr);
    const double full = hero->HpMax();
    hero->SetHp(full / 2);
    const std::int32_t map = Maps().CurMap()->Id();
    boss->SetHp(0.0);
    EXPECT_DOUBLE_EQ(hero->Hp(), full) << "a main-line boss kill restores the hero";
    EXPECT_EQ(Maps().CurMap()->Id(), map + 1) << "the boss wave was the map's last";
}

TEST_F(PlayStageTest, BossCountdownRunOutRestartsWithoutThePanel)
{
    int panels = 0;
    PlayStage::OpenFailPanelEvent.Add([&panels] { ++panels; });
    int died = 0;
    StartStage();
    ASSERT_TRUE(RunUntilWaveOnField(200));
    GoToBossWave();
    Stage().OnCurRoleDiedEvent.Add([&died] { ++died; });
    const std::int32_t map = Maps().CurMap()->Id();
    const std::int32_t oldHero = Stage().CurRoleEntity()->Guid();

    engine::SignalTestPeer::Raise(Maps().OnBossTimeChangedEvent, 3);
    EXPECT_FALSE(Stage().CurMonsters().empty()) << "seconds left change nothing";
    engine::SignalTestPeer::Raise(Maps().OnBossTimeChangedEvent, 0);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(panels, 0);
    EXPECT_TRUE(Stage().CurMonsters().empty());
    EXPECT_FALSE(Stage().BattleResult());
    ASSERT_TRUE(RunStageUntil(
        [this, oldHero]
        { return Stage().CurRoleEntity() != nullptr && Stage().CurRoleEntity()->Guid() != oldHero; }));
    EXPECT_EQ(Maps().CurMap()->Id(), map) << "a loss on the boss wave keeps the map";
    EXPECT_FALSE(Maps().CurMap()->HaveBoss) << "without its boss";
}

TEST_F(PlayStageTest, HeroDeathOpensThePanelTracksAndRestartsAMapBack)
{
    int panels = 0;
    PlayStage::OpenFailPanelEvent.Add([&panels] { ++panels; });
    std::vector<std::pair<std::int32_t, std::string>> points;
    PlayStage::MainLineFailPointEvent.Add([&points](std::int32_t id, const std::string& name)
                                          { points.emplace_back(id, name); });
    Maps().netMap->Id = 105;
    Maps().netMap->MaxId = 105;
    StartStage();
    ASSERT_EQ(Maps().CurMap()->Id(), 105);
    ASSERT_TRUE(RunUntilWaveOnField(200));
    int died = 0;
    Stage().OnCurRoleDiedEvent.Add([&died] { ++died; });
    const std::int32_t oldHero = Stage().CurRoleEntity()->Guid();

    HeroModel()->SetHp(0.0);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(panels, 1);
    EXPECT_TRUE(Stage().CurMonsters().empty());
    ASSERT_TRUE(RunStageUntil(
        [this, oldHero]
        { return Stage().CurRoleEntity() != nullptr && Stage().CurRoleEntity()->Guid() != oldHero; }));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].first, 105);
    EXPECT_EQ(points[0].second, "Normal 105");
    EXPECT_EQ(Maps().CurMap()->Id(), 104) << "a loss off the boss wave steps back one map";
    ASSERT_TRUE(RunUntilWaveOnField(200)) << "the next wave comes";
}

class PlayStageFirstBossTest : public PlayStageTest
{
protected:
    bool LoadOnSetUp() const override { return false; }
};

TEST_F(PlayStageFirstBossTest, FirstBossLossStartsTheGuideInsteadOfThePanel)
{
    StoreRecord(GameEnum::NetType::UserMgr, R"({"FirstBossFail": true})");
    Load();
    MakeStage();
    int panels = 0;
    PlayStage::OpenFailPanelEvent.Add([&panels] { ++panels; });
    ASSERT_TRUE(User().FirstBossFail());
    StartStage();
    ASSERT_TRUE(RunUntilWaveOnField(200));
    GoToBossWave();
    HeroModel()->SetHp(0.0);
    EXPECT_EQ(panels, 0);
    GuideGroupInfo* group = m_Guide->GetGuideGroupInfo(PlayStage::FirstBossFailGuideGroup);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsRunning());
}

TEST_F(PlayStageTest, PauseStopsEveryBattleTaskAndResumeGoesOn)
{
    std::vector<int> decisions;
    engine::Connection decisionListener =
        Maps().OnMapChangedEvent.Connect([this, &decisions] { decisions.push_back(m_Frames); });
    std::optional<int> spawnFrame;
    engine::Connection spawnListener =
        LumoFrameWork::EventManagerOf<MonsterModel>::ModelGroupCreateEvent.Connect(
            [this, &spawnFrame](const std::vector<MonsterModel*>&)
            {
                if (!spawnFrame) spawnFrame = m_Frames;
            });
    StartStage();
    ASSERT_FALSE(decisions.empty());
    const int decision = decisions.front();
    RunStageFrames(60 - (m_Frames - decision)); // 1 s: the hero runs, the spawn is 1.2 s away
    ASSERT_TRUE(Stage().MapMoving());
    LumoFrameWork::EventManager::GamePauseStateEvent.BroadCastEvent(true);
    EXPECT_TRUE(GameTimer().IsPaused());
    EXPECT_TRUE(Stage().CurRoleEntity()->Paused);
    RunStageSeconds(5.0);
    EXPECT_FALSE(spawnFrame.has_value()) << "no wave timer runs while paused";
    EXPECT_TRUE(Stage().MapMoving()) << "the stop task waits too";

    LumoFrameWork::EventManager::GamePauseStateEvent.BroadCastEvent(false);
    EXPECT_FALSE(GameTimer().IsPaused());
    EXPECT_FALSE(Stage().CurRoleEntity()->Paused);
    ASSERT_TRUE(RunUntilWaveOnField(200));
    ASSERT_TRUE(spawnFrame.has_value());
    ExpectAtTime(*spawnFrame - decision, 2.2 + 5.0, "the spawn, the paused time not counted", 2);
    EXPECT_FALSE(Stage().MapMoving());
}

TEST_F(PlayStageTest, AScenePassedBeforeIsReused)
{
    StartStage();
    ASSERT_TRUE(RunUntilWaveOnField(200));
    ASSERT_NE(Stage().CurSceneMapItem(), nullptr);
    const std::string first = Stage().CurSceneMapItem()->MapKey;
    EXPECT_EQ(first, "Map/94001");
    EXPECT_EQ(Stage().SceneMapItemCount(), 1u);

    // A map of another look: the next wave's run shows its scene.
    Maps().netMap->Id = 121;
    Maps().netMap->MaxId = 121;
    Maps().ResetMap();
    KillWave();
    ASSERT_TRUE(RunUntilWaveOnField(200));
    SceneMapItem* second = Stage().CurSceneMapItem();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->MapKey, "Map/94003");
    EXPECT_EQ(Stage().SceneMapItemCount(), 2u);

    Maps().netMap->Id = 101;
    Maps().ResetMap();
    KillWave();
    ASSERT_TRUE(RunUntilWaveOnField(200));
    EXPECT_EQ(Stage().CurSceneMapItem()->MapKey, first);
    EXPECT_EQ(Stage().SceneMapItemCount(), 2u) << "no second item for a scene used before";
    EXPECT_FALSE(second->GetGameObject()->ActiveSelf()) << "the previous scene is hidden";
}

// A change of hero clears the field and starts again: after a won wave the next decision moves
// on once more (here during the wait before the run, which the clearing stops).
TEST_F(PlayStageTest, ChangingTheHeroAfterAWonWaveGoesOnToTheNextWave)
{
    StartStage();
    ASSERT_TRUE(RunUntilWaveOnField(200));
    const std::int32_t wave = Maps().CurMap()->CurWaveIndex();
    KillWave();
    ASSERT_EQ(Maps().CurMap()->CurWaveIndex(), wave + 1);
    std::vector<bool> moves;
    engine::Connection moveListener =
        LumoFrameWork::EventManager::GameMapMoveEvent.Connect([&moves](bool move) { moves.push_back(move); });
    const std::int32_t oldHero = Stage().CurRoleEntity()->Guid();
    engine::SignalTestPeer::Raise(User().OnCurHeroChangeEvent);
    EXPECT_EQ(moves, (std::vector<bool>{false})) << "the pending run was removed and the scene stopped";
    EXPECT_EQ(Models().GetModel<RoleModel>(oldHero), nullptr) << "the old hero is cleared";
    ASSERT_NE(Stage().CurRoleEntity(), nullptr);
    EXPECT_NE(Stage().CurRoleEntity()->Guid(), oldHero);
    EXPECT_EQ(Maps().CurMap()->CurWaveIndex(), wave + 2) << "the last finished wave was won";
    ASSERT_TRUE(RunUntilWaveOnField(300));
}

TEST_F(PlayStageTest, AnalyticsAndLoadingAtTheFirstWave)
{
    std::vector<std::string> events;
    PlayStage::AnalyticsEvent.Add(
        [&events](const std::string& name, const std::string& parameter, int value)
        { events.push_back(name + "/" + parameter + "=" + std::to_string(value)); });
    std::vector<int> percents;
    engine::Connection loading = LumoFrameWork::EventManager::AssetLoadingEvent.Connect(
        [&percents](const std::string&, int percent) { percents.push_back(percent); });
    StartStage();
    EXPECT_EQ(events,
              (std::vector<std::string>{"entered_game/进入游戏页面=1", "finish_loading/加载游戏资源完成=1"}));
    EXPECT_EQ(percents, (std::vector<int>{97, 98, 99, 100}));
}

TEST_F(PlayStageTest, ViewQueueRunsOneTaskAtATime)
{
    std::vector<std::string> log;
    engine::Action<> finishFirst;
    Stage().AddViewQueue(std::make_shared<ViewQueueData>(ViewQueueData::ExecuteAction(
        [&log, &finishFirst](engine::Action<> done)
        {
            log.push_back("first");
            finishFirst = done;
        })));
    Stage().AddViewQueue(std::make_shared<ViewQueueData>(ViewQueueData::ExecuteAction(
        [&log](engine::Action<> done)
        {
            log.push_back("second");
            done();
        })));
    Stage().Update();
    Stage().Update();
    EXPECT_EQ(log, (std::vector<std::string>{"first"})) << "a running head waits";
    finishFirst();
    Stage().Update();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    Stage().Update();
    EXPECT_EQ(Stage().ViewQueueCount(), 0u);
}

TEST_F(PlayStageTest, ShakingLeavesTheCameraAndMoveMapReachesTheScene)
{
    StartStage();
    ASSERT_TRUE(RunUntilWaveOnField(200));
    RunStageSeconds(2.0); // the strips ease to a stop
    std::vector<engine::Vector3> before;
    for (CircleBg* strip : Stage().CurSceneMapItem()->mapBgCtrls())
        before.push_back(strip->GetTransform()->Position());
    Stage().ShakeCamera(0.5f, 1.0f, 10, 90.0f);
    Stage().ShakeCamera(0.5f, engine::Vector2(1.0f, 2.0f), 10, 90.0f);
    RunStageFrames(1);
    std::size_t index = 0;
    for (CircleBg* strip : Stage().CurSceneMapItem()->mapBgCtrls())
        EXPECT_NEAR(strip->GetTransform()->Position().x, before[index++].x, 1e-3f) << "nothing moves";
    Stage().MoveMap(true, 3.0f, false);
    RunStageFrames(60);
    ASSERT_FALSE(Stage().CurSceneMapItem()->mapBgCtrls().empty());
    for (CircleBg* strip : Stage().CurSceneMapItem()->mapBgCtrls())
        EXPECT_NEAR(strip->CurSpeed(), 3.0f, 0.02f);
}

// Views that arrive for a field already cleared never take it: a change of hero in the frame
// the wave's models are made removes their entities and models as they come.
TEST_F(PlayStageTest, ViewsArrivingForAClearedFieldAreGivenBack)
{
    StartStage();
    std::vector<std::int32_t> oldWave;
    bool changed = false;
    // Subscribed after the stage, so it runs once the stage has asked for the views.
    engine::Connection spawnListener =
        LumoFrameWork::EventManagerOf<MonsterModel>::ModelGroupCreateEvent.Connect(
            [this, &oldWave, &changed](const std::vector<MonsterModel*>& models)
            {
                if (changed) return;
                changed = true;
                for (MonsterModel* model : models)
                    oldWave.push_back(model->Guid());
                engine::SignalTestPeer::Raise(User().OnCurHeroChangeEvent);
            });
    ASSERT_TRUE(RunStageUntil([&changed] { return changed; }, 200));
    ASSERT_FALSE(oldWave.empty());
    RunStageFrames(10);
    for (std::int32_t guid : oldWave)
    {
        EXPECT_EQ(Entities().GetEntity(guid), nullptr)
            << "no monster of the cleared wave stands on the field";
        EXPECT_EQ(Models().GetModel<MonsterModel>(guid), nullptr);
    }
    EXPECT_TRUE(Stage().CurMonsters().empty());
    ASSERT_TRUE(RunUntilWaveOnField(300)) << "the next wave comes all the same";
    for (MonsterEntity* monster : Stage().CurMonsters())
        EXPECT_EQ(std::count(oldWave.begin(), oldWave.end(), monster->Guid()), 0);
}

// A scene the content does not have is logged and the battle goes on without a background.
TEST_F(PlayStageTest, AMissingSceneDoesNotStopTheBattle)
{
    testing_support::LogCapture log;
    Maps().netMap->Id = 102;
    Maps().netMap->MaxId = 102;
    Maps().ResetMap();
    const_cast<MonsterRefreshTable*>(Maps().CurMap()->Table())->ScenesId = 99999;
    StartStage();
    ASSERT_TRUE(RunUntilWaveOnField(300));
    EXPECT_EQ(Stage().CurSceneMapItem(), nullptr);
    EXPECT_TRUE(log.Contains("Map/99999"));
    const_cast<MonsterRefreshTable*>(Maps().CurMap()->Table())->ScenesId = 94001;
}

// A monster whose art row is missing can never be shown or killed: it leaves its wave (logged)
// and the rest fight; a wave left with none counts as won.
TEST_F(PlayStageTest, MonstersWithoutArtLeaveTheirWave)
{
    testing_support::LogCapture log;
    StartStage();
    ASSERT_TRUE(RunUntilWaveOnField(200));
    KillWave();
    const auto& next = Maps().CurMap()->CurWaveMonsters();
    ASSERT_GE(next.size(), 2u);
    const std::size_t size = next.size();
    const ArtResourceTable* art = next.front()->ArtMonsterTable();
    next.front()->SetArtMonsterTable(nullptr);
    ASSERT_TRUE(RunUntilWaveOnField(200));
    EXPECT_EQ(Stage().CurMonsters().size(), size - 1);
    EXPECT_TRUE(log.Contains("MonsterTable.ResId"));
    next.front()->SetArtMonsterTable(art);

    // Now a wave of which none can be shown.
    KillWave();
    const std::int32_t wave = Maps().CurMap()->CurWaveIndex();
    std::vector<const ArtResourceTable*> arts;
    for (const auto& info : Maps().CurMap()->CurWaveMonsters())
    {
        arts.push_back(info->ArtMonsterTable());
        info->SetArtMonsterTable(nullptr);
    }
    ASSERT_TRUE(RunStageUntil([this, wave] { return Maps().CurMap()->CurWaveIndex() != wave; }, 300))
        << "the empty wave counts as won";
    EXPECT_TRUE(Stage().BattleResult());
}

// A rise of a strengthened attribute shows the aura over the hero: spawned once under the hero's
// view, "Effect" played once and hidden at its end, shown again on the next rise; a new hero
// gets its own.
TEST_F(PlayStageTest, AttributeRiseShowsTheAuraOverTheHero)
{
    StartStage();
    RoleEntity* hero = Stage().CurRoleEntity();
    ASSERT_NE(hero, nullptr);
    engine::SignalTestPeer::Raise(User().OnFightAttributionChangeEvent, 101);
    engine::SignalTestPeer::Raise(User().OnFightAttributionChangeEvent,
                                  102); // before the first one has arrived
    ASSERT_TRUE(RunStageUntil([this] { return Stage().RoleStrengthView() != nullptr; }, 60));
    RoleParamStrengthView* aura = Stage().RoleStrengthView();
    EXPECT_EQ(aura->GetTransform()->Parent(), hero->View()->GetTransform());
    const std::size_t handedOut = Pools().HandedOutCount();
    EXPECT_FLOAT_EQ(aura->GetTransform()->LocalScale().x, 1.0f);
    RunStageSeconds(0.6); // "Effect" lasts 0.5 s
    EXPECT_FLOAT_EQ(aura->GetTransform()->LocalScale().x, 0.0f) << "hidden at the end";

    engine::SignalTestPeer::Raise(User().OnFightAttributionChangeEvent, 101);
    EXPECT_EQ(Stage().RoleStrengthView(), aura);
    EXPECT_FLOAT_EQ(aura->GetTransform()->LocalScale().x, 1.0f);
    RunStageFrames(2);
    EXPECT_EQ(Pools().HandedOutCount(), handedOut) << "no second aura";

    // The hero dies and comes back: the next rise makes the aura under the new hero.
    HeroModel()->SetHp(0.0);
    ASSERT_TRUE(RunStageUntil(
        [this, hero] { return Stage().CurRoleEntity() != nullptr && Stage().CurRoleEntity() != hero; }));
    engine::SignalTestPeer::Raise(User().OnFightAttributionChangeEvent, 101);
    ASSERT_TRUE(RunStageUntil([this] { return Stage().RoleStrengthView() != nullptr; }, 60));
    EXPECT_EQ(Stage().RoleStrengthView()->GetTransform()->Parent(),
              Stage().CurRoleEntity()->View()->GetTransform());
}

// The play state's road: the world creates the stage once, installs and injects it; Init has the
// world make the entity and model managers.
TEST_F(PlayStageTest, TheWorldCreatesTheStageOnce)
{
    LumoFrameWork::GameWorld world;
    world.CreateContext();
    Injection::Context& context = *world.Context();
    context.Install({&m_AssetMgr, &m_SaveMgr, &m_Tables, m_Timer.get(), m_Audio.get(), m_User.get(),
                     m_PoolMgr.get(), Extra<MapMgr>(), Extra<UnLockMgr>(), &world});
    PlayStage* stage = world.Create<PlayStage>();
    world.InitInjectAndInstall(stage);
    EXPECT_EQ(world.Create<PlayStage>(), stage);
    stage->Init();
    EXPECT_EQ(world.CountOf(typeid(LumoFrameWork::EntityMgr)), 1u);
    EXPECT_EQ(world.CountOf(typeid(LumoFrameWork::ModelMgr)), 1u);
    EXPECT_EQ(world.CountOf(typeid(GuideMgr)), 1u);
    EXPECT_TRUE(context.Contains(typeid(LumoFrameWork::EntityMgr)));
    EXPECT_EQ(stage->BState(), PlayStage::BattleState::Start);
    stage->Dispose();
    world.Dispose();
}

// A stage set up without its timer and map manager says so once, naming both, and does not start:
// no wave cycle, no handler left listening, and the boss button does nothing.
TEST_F(PlayStageTest, MissingRequiredServicesAreLoggedOnceAndTheStageDoesNotStart)
{
    LumoFrameWork::GameWorld world;
    world.CreateContext();
    Injection::Context& context = *world.Context();
    context.Install({&m_AssetMgr, &m_SaveMgr, &m_Tables, m_Audio.get(), m_User.get(), m_PoolMgr.get(),
                     Extra<UnLockMgr>(), &world});
    PlayStage* stage = world.Create<PlayStage>();
    world.InitInjectAndInstall(stage);
    const std::size_t heroChangeHandlers = User().OnCurHeroChangeEvent.Count();

    testing_support::LogCapture log;
    stage->Init();
    std::vector<std::string> stageErrors;
    for (const std::string& line : log.Errors())
        if (line.find("PlayStage") != std::string::npos) stageErrors.push_back(line);
    ASSERT_EQ(stageErrors.size(), 1u) << "one error names what the stage misses";
    EXPECT_NE(stageErrors[0].find("Timer"), std::string::npos) << stageErrors[0];
    EXPECT_NE(stageErrors[0].find("MapMgr"), std::string::npos) << stageErrors[0];
    EXPECT_EQ(stageErrors[0].find("UserMgr"), std::string::npos) << stageErrors[0];
    EXPECT_EQ(stageErrors[0].find("UIManager"), std::string::npos) << "the UI manager is optional";

    stage->BattleBoss();
    RunStageFrames(120);
    EXPECT_EQ(stage->BState(), PlayStage::BattleState::Start);
    EXPECT_EQ(stage->CurRoleEntity(), nullptr);
    EXPECT_EQ(User().OnCurHeroChangeEvent.Count(), heroChangeHandlers);
    stage->Dispose();
    world.Dispose();
}

// Every handler the running stage connected is gone after Dispose, and a pause raised then no
// longer reaches the battle's timer.
TEST_F(PlayStageTest, DisposeLeavesNoHandlerConnected)
{
    const player_test::HandlerCounts handlers({
        {"RoleModel created",
         [] { return LumoFrameWork::EventManagerOf<RoleModel>::ModelCreateEvent.HandlerCount(); }},
        {"MonsterModel group created",
         [] { return LumoFrameWork::EventManagerOf<MonsterModel>::ModelGroupCreateEvent.HandlerCount(); }},
        {"game paused", [] { return LumoFrameWork::EventManager::GamePauseStateEvent.HandlerCount(); }},
        {"boss time changed", [this] { return Maps().OnBossTimeChangedEvent.Count(); }},
        {"fight attribution changed", [this] { return User().OnFightAttributionChangeEvent.Count(); }},
        {"current hero changed", [this] { return User().OnCurHeroChangeEvent.Count(); }},
    });
    StartStage();
    EXPECT_TRUE(handlers.Grown()) << "the running stage listens to each";
    Stage().Dispose();
    EXPECT_TRUE(handlers.Moved(0));
    LumoFrameWork::EventManager::GamePauseStateEvent.BroadCastEvent(true);
    EXPECT_FALSE(GameTimer().IsPaused());
}

} // namespace
} // namespace stage_test
