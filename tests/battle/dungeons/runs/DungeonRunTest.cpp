// Dungeon runs of the stage on the virtual clock: every kind won, lost, timed out and left, what
// the keys and ad entries cost and give back, the countdown under the pause, and the reward on
// disk at the moment the level is won.
#include "battle/stage/StageFixture.h"
#include "support/SignalTestPeer.h"

#include "battle/chapters/BattleChapterInfo.h"
#include "battle/dungeonpanels/IChapterLottery.h"
#include "battle/dungeons/DungeonKinds.h"
#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "battle/entities/monsters/DiamondMonsterEntity.h"
#include "battle/entities/monsters/GoldMonsterEntity.h"
#include "battle/entities/monsters/RelicsMonsterEntity.h"
#include "battle/entities/monsters/TraitsMonsterEntity.h"
#include "player/ChapterInfoRegistry.h"
#include "player/records/NetChapterData.h"
#include "tables/rows/MapTable.h"
#include "tables/rows/RewardTable.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace stage_test
{
namespace
{

constexpr const char* KindNames[] = {"DiamondInstanceChapterInfo", "GoldInstanceChapterInfo",
                                     "RelicsInstanceChapterInfo", "TraitsInstanceChapterInfo"};

// Draws that hand out a fixed item per pool, and count what was asked.
class FixedLottery : public IChapterLottery
{
public:
    std::vector<RewardInfo> Lottery(std::int32_t lotteryType, std::int32_t count, std::int32_t lv,
                                    bool autoReward) override
    {
        asked.push_back({lotteryType, count, lv, autoReward});
        RewardInfo line(rewardId, tables);
        line.SetCount(1);
        return {line};
    }

    struct Ask
    {
        std::int32_t type, count, lv;
        bool autoReward;
    };
    std::vector<Ask> asked;
    std::int32_t rewardId = 1001;
    TableManager* tables = nullptr;
};

class DungeonRunTest : public StageFixture
{
protected:
    void SetUp() override
    {
        // The real dungeon kinds instead of the player tests' stand-ins.
        for (const char* name : KindNames)
            ChapterInfoRegistry::Unregister(name);
        DungeonKinds::Register();
        StageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_Lottery.tables = &Tables();
        IChapterLottery::Install(&m_Lottery);
        m_Remain =
            Stage().OnChapterRemainTimeChangeEvent.Connect([this](std::int32_t s) { m_Shown.push_back(s); });
        m_Completed = PlayStage::DungeonCompletedPointEvent.Connect(
            [this](std::int32_t id, const std::string&, std::int32_t, std::int32_t, double)
            { m_CompletedIds.push_back(id); });
        m_Failed =
            PlayStage::DungeonFailPointEvent.Connect([this](std::int32_t id) { m_FailedIds.push_back(id); });
        m_RunAway = PlayStage::RunAwayDungeonPointEvent.Connect([this](std::int32_t id)
                                                                { m_RunAwayIds.push_back(id); });
        StartStage();
    }

    void TearDown() override
    {
        IChapterLottery::Uninstall(&m_Lottery);
        m_Remain.Disconnect();
        m_Completed.Disconnect();
        m_Failed.Disconnect();
        m_RunAway.Disconnect();
        StageFixture::TearDown();
        for (const char* name : KindNames)
            ChapterInfoRegistry::Unregister(name);
        PlayStage::EnterDungeonPointEvent = {};
        PlayStage::RunAwayDungeonPointEvent = {};
        PlayStage::DungeonCompletedPointEvent = {};
        PlayStage::DungeonFailPointEvent = {};
        PlayStage::ChapterBattleLayoutEvent = {};
    }

    BattleChapterInfo* Chapter(std::int32_t id)
    {
        return dynamic_cast<BattleChapterInfo*>(User().GetChapterInfo(id));
    }

    double Keys(std::int32_t id) { return User().GetRewardCount(Chapter(id)->Table()->EnterCostId); }

    // As the entry panel does: pays a key (or, byAd, nothing), selects the dungeon and enters.
    void Enter(std::int32_t id, bool byAd)
    {
        BattleChapterInfo* chapter = Chapter(id);
        ASSERT_NE(chapter, nullptr) << id;
        if (!byAd)
        {
            ASSERT_TRUE(User().CanCost(chapter->Table()->EnterCostId, 1));
            User().Cost(chapter->Table()->EnterCostId, 1);
        }
        User().SelectChapterInfo(chapter);
        Stage().ToChapterBattle(!byAd);
        ASSERT_EQ(Stage().BState(), PlayStage::BattleState::Chapter);
    }

    // Frames until the dungeon's wave stands on the field.
    testing::AssertionResult WaveOnField() { return RunUntilWaveOnField(60 * 5); }

    void KillWave()
    {
        const std::vector<std::int32_t> guids = Stage().CurWaveMonsterModels();
        for (std::int32_t guid : guids)
            if (MonsterModel* model = Models().GetModel<MonsterModel>(guid)) model->SetHp(0.0);
    }

    // Kills wave after wave until the level is won.
    void WinLevel()
    {
        for (int wave = 0; wave < 20 && Stage().BState() == PlayStage::BattleState::Chapter; ++wave)
        {
            ASSERT_TRUE(WaveOnField()) << "wave " << wave;
            KillWave();
            StageFrame();
            if (Chapter(User().CurChapterInfo()->Id())->IsLevelFinish()) return;
        }
        FAIL() << "the level was not won";
    }

    testing::AssertionResult BackOnMainLine()
    {
        return RunStageUntil(
            [this] {
                return Stage().BState() == PlayStage::BattleState::Main && Stage().CurRoleEntity() != nullptr;
            },
            60 * 5);
    }

    // The player record on disk ({} before its first save).
    nlohmann::json SavedUser()
    {
        const std::string text = StoredRecord(GameEnum::NetType::UserMgr);
        return text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text);
    }

    FixedLottery m_Lottery;
    std::vector<std::int32_t> m_Shown;
    std::vector<std::int32_t> m_CompletedIds;
    std::vector<std::int32_t> m_FailedIds;
    std::vector<std::int32_t> m_RunAwayIds;
    engine::Connection m_Remain;
    engine::Connection m_Completed;
    engine::Connection m_Failed;
    engine::Connection m_RunAway;
};

// Each normal dungeon won: its monsters are of its kind, the reward of the level just won is in
// the saved record the moment the level is won (no panel has been confirmed), the level opens
// the next one, the key stays spent, and the run goes back to wave 1 of the main line.
TEST_F(DungeonRunTest, EveryNormalDungeonWonGrantsAndSavesItsRewardAtTheWin)
{
    struct Case
    {
        std::int32_t id;
        const char* balance;
        bool (*isKind)(MonsterEntity*);
    };
    const Case cases[] = {
        {110, "Gems", [](MonsterEntity* m) { return dynamic_cast<DiamondMonsterEntity*>(m) != nullptr; }},
        {120, "Coins", [](MonsterEntity* m) { return dynamic_cast<GoldMonsterEntity*>(m) != nullptr; }},
        {130, "RelicPoint",
         [](MonsterEntity* m) { return dynamic_cast<RelicsMonsterEntity*>(m) != nullptr; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        BattleChapterInfo* chapter = Chapter(c.id);
        ASSERT_NE(chapter, nullptr);
        const std::int32_t level = chapter->CurSelectLevelId();
        const RewardTable* reward = chapter->CurSelectLevelRewardTable();
        ASSERT_NE(reward, nullptr);
        const double count = chapter->CurSelectLevelRewardCount();
        const double before = User().GetRewardCount(reward->Id);
        const double keys = Keys(c.id);
        const std::int32_t goldWins = User().TodayCointChapterCount();

        Enter(c.id, false);
        ASSERT_TRUE(WaveOnField());
        ASSERT_FALSE(Stage().CurMonsters().empty());
        EXPECT_TRUE(c.isKind(Stage().CurMonsters().front()));
        WinLevel();
        if (HasFatalFailure()) return;

        EXPECT_EQ(Stage().CState(), PlayStage::ChapterState::Success);
        EXPECT_DOUBLE_EQ(User().GetRewardCount(reward->Id), before + count);
        // On disk at once: a program closed on the result panel keeps it.
        EXPECT_DOUBLE_EQ(SavedUser().value(c.balance, -1.0), before + count);
        EXPECT_NE(chapter->CurMaxLevelId(), level) << "the next level opened";
        EXPECT_EQ(User().TodayCointChapterCount(), goldWins + (c.id == 120 ? 1 : 0));
        EXPECT_DOUBLE_EQ(Keys(c.id), keys - 1);

        ASSERT_TRUE(BackOnMainLine());
        EXPECT_EQ(Maps().CurMap()->CurWaveIndex(), 0);
        EXPECT_EQ(m_CompletedIds.back(), c.id);
        EXPECT_TRUE(m_FailedIds.empty());
        // Nothing of the run is left: the countdown stopped where it was.
        const std::size_t shown = m_Shown.size();
        RunStageSeconds(2.0);
        EXPECT_EQ(m_Shown.size(), shown);
        ASSERT_TRUE(RunUntilWaveOnField(60 * 5));
    }
}

// Lost (the hero dies), timed out and left, for a key entry and for an ad entry: a key comes
// back only when one was paid; a normal dungeon is never finished by a loss.
TEST_F(DungeonRunTest, LossesGiveBackOnlyTheKeyThatWasSpent)
{
    enum class End
    {
        Death,
        TimeOut,
        RunAway
    };
    struct Case
    {
        std::int32_t id;
        End end;
        bool byAd;
    };
    std::vector<Case> cases;
    for (std::int32_t id : {110, 120, 130})
        for (End end : {End::Death, End::TimeOut, End::RunAway})
            for (bool byAd : {false, true})
                cases.push_back({id, end, byAd});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.id) + " end " + std::to_string(static_cast<int>(c.end)) +
                     (c.byAd ? " ad" : " key"));
        BattleChapterInfo* chapter = Chapter(c.id);
        // Enough keys for every key entry.
        User().AddReward(chapter->Table()->EnterCostId, 1, true);
        const double keys = Keys(c.id);
        const std::int32_t level = chapter->CurSelectLevelId();
        m_FailedIds.clear();
        m_RunAwayIds.clear();

        Enter(c.id, c.byAd);
        ASSERT_TRUE(WaveOnField());
        EXPECT_DOUBLE_EQ(Keys(c.id), keys - (c.byAd ? 0 : 1));
        switch (c.end)
        {
        case End::Death:
            HeroModel()->SetHp(0.0);
            break;
        case End::TimeOut:
            ASSERT_TRUE(RunStageUntil([this] { return Stage().CState() == PlayStage::ChapterState::Fail; },
                                      60 * static_cast<int>(chapter->CurTimeLimit() + 3)));
            break;
        case End::RunAway:
            Stage().ChapterRunAway();
            EXPECT_EQ(m_RunAwayIds.size(), c.byAd ? 0u : 1u) << "tracked only with a key to give back";
            break;
        }
        ASSERT_TRUE(BackOnMainLine());
        EXPECT_DOUBLE_EQ(Keys(c.id), keys) << "what was spent, and nothing more, came back";
        EXPECT_EQ(chapter->CurSelectLevelId(), level);
        EXPECT_FALSE(chapter->IsLevelFinish());
        EXPECT_EQ(m_FailedIds, std::vector<std::int32_t>{c.id});
        EXPECT_EQ(Maps().CurMap()->CurWaveIndex(), 0);
        // A second way out of the same run changes nothing.
        Stage().ChapterRunAway();
        EXPECT_DOUBLE_EQ(Keys(c.id), keys);
        if (c.byAd) continue;
        const nlohmann::json saved = SavedUser();
        const char* key = c.id == 110 ? "GemsChapterKey" : c.id == 120 ? "CoinChapterKey" : "SweepVillageKey";
        EXPECT_DOUBLE_EQ(saved.value(key, -1.0), keys) << "the key given back is saved";
    }
}

// The main line's boss countdown running out (or its last tick arriving late) during a run
// ends nothing: the run keeps its field, its key and its countdown, and the boss countdown stops.
TEST_F(DungeonRunTest, TheMainLinesBossCountdownEndsNoRun)
{
    BattleChapterInfo* chapter = Chapter(110);
    User().AddReward(chapter->Table()->EnterCostId, 1, true);
    const double keys = Keys(110);
    Enter(110, false);
    ASSERT_TRUE(WaveOnField());
    const std::vector<std::int32_t> wave = Stage().CurWaveMonsterModels();
    ASSERT_FALSE(wave.empty());
    engine::SignalTestPeer::Raise(Maps().OnBossTimeChangedEvent, 0);
    StageFrame();
    EXPECT_EQ(Stage().BState(), PlayStage::BattleState::Chapter);
    EXPECT_EQ(Stage().CState(), PlayStage::ChapterState::Start);
    EXPECT_EQ(Stage().CurWaveMonsterModels(), wave) << "the run's wave is still on the field";
    EXPECT_DOUBLE_EQ(Keys(110), keys - 1);
    EXPECT_TRUE(m_FailedIds.empty());
}

// The countdown shows N, N-1 ... 0, ends the run a second after 0, and stands still while the
// battle is paused.
TEST_F(DungeonRunTest, CountdownCountsWholeSecondsAndStopsWhilePaused)
{
    // The traits boss never dies and the hero is kept alive: only the time ends the run.
    BattleChapterInfo* chapter = Chapter(140);
    const std::int32_t limit = static_cast<std::int32_t>(chapter->CurTimeLimit());
    ASSERT_GT(limit, 3);
    Enter(140, false);
    ASSERT_TRUE(RunStageUntil([this] { return !m_Shown.empty(); }, 60 * 3));
    EXPECT_EQ(m_Shown.front(), limit);
    RunStageSeconds(2.0);
    const std::int32_t at = Stage().CurChapterRemainTime();
    EXPECT_EQ(at, limit - 2);

    LumoFrameWork::EventManager::GamePauseStateEvent.BroadCastEvent(true);
    RunStageSeconds(5.0);
    EXPECT_EQ(Stage().CurChapterRemainTime(), at) << "paused: no tick";
    LumoFrameWork::EventManager::GamePauseStateEvent.BroadCastEvent(false);
    RunStageSeconds(1.0);
    EXPECT_EQ(Stage().CurChapterRemainTime(), at - 1);

    // Keep the hero alive until the time runs out.
    ASSERT_TRUE(RunStageUntil(
        [this]
        {
            if (RoleModel* hero = HeroModel()) hero->SetIsNotDie(true);
            return Stage().CState() == PlayStage::ChapterState::Fail;
        },
        60 * (limit + 3)));
    std::vector<std::int32_t> expected;
    for (std::int32_t s = limit; s >= 0; --s)
        expected.push_back(s);
    EXPECT_EQ(m_Shown, expected);
}

// A time limit of 0 ends the run at the first tick, one second after the start.
TEST_F(DungeonRunTest, ATimeLimitOfZeroEndsAtTheFirstTick)
{
    Enter(110, false);
    Chapter(110)->SetCurTimeLimit(0.0f);
    int frames = 0;
    ASSERT_TRUE(RunStageUntil(
        [&]
        {
            ++frames;
            return Stage().CState() == PlayStage::ChapterState::Fail;
        },
        60 * 5));
    ASSERT_FALSE(m_Shown.empty());
    EXPECT_EQ(m_Shown, std::vector<std::int32_t>{0});
}

// The traits dungeon: a death or the time running out ends the run with its level set by the
// floor reached, the fixed reward and the draws granted and saved at once; leaving it gives the
// key back and grants nothing.
TEST_F(DungeonRunTest, TraitsRunEndsGrantTheRewardAndTheDrawsAtOnce)
{
    auto* traits = dynamic_cast<TraitsInstanceChapterInfo*>(Chapter(140));
    ASSERT_NE(traits, nullptr);
    const double keys = Keys(140);
    const std::int32_t fixedId = 1005;
    const double fixedBefore = User().GetRewardCount(fixedId);
    const double drawBefore = User().GetRewardCount(m_Lottery.rewardId);

    Enter(140, false);
    ASSERT_TRUE(WaveOnField());
    EXPECT_NE(dynamic_cast<TraitsMonsterEntity*>(Stage().CurMonsters().front()), nullptr);
    ASSERT_TRUE(traits->RewardInfo);
    const double fixed = traits->RewardInfo->Count;
    HeroModel()->SetHp(0.0);
    StageFrame();
    EXPECT_TRUE(traits->IsLevelFinish());
    EXPECT_DOUBLE_EQ(User().GetRewardCount(fixedId), fixedBefore + fixed);
    ASSERT_EQ(m_Lottery.asked.size(), static_cast<std::size_t>(traits->OtherRewardCount()));
    EXPECT_FALSE(m_Lottery.asked.front().autoReward);
    EXPECT_DOUBLE_EQ(User().GetRewardCount(m_Lottery.rewardId),
                     drawBefore + static_cast<double>(m_Lottery.asked.size()));
    EXPECT_DOUBLE_EQ(SavedUser().value("Atr", -1.0), User().GetRewardCount(fixedId));
    ASSERT_TRUE(BackOnMainLine());
    EXPECT_EQ(m_CompletedIds, std::vector<std::int32_t>{140});
    EXPECT_TRUE(m_FailedIds.empty());
    EXPECT_DOUBLE_EQ(Keys(140), keys - 1) << "a traits run that ended keeps its key spent";

    // Left: the key back, no reward.
    const double fixedNow = User().GetRewardCount(fixedId);
    Enter(140, false);
    ASSERT_TRUE(WaveOnField());
    Stage().ChapterRunAway();
    ASSERT_TRUE(BackOnMainLine());
    EXPECT_DOUBLE_EQ(Keys(140), keys - 1);
    EXPECT_DOUBLE_EQ(User().GetRewardCount(fixedId), fixedNow);
    EXPECT_EQ(m_FailedIds, std::vector<std::int32_t>{140});
}

} // namespace
} // namespace stage_test
