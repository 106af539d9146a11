/*
 * Runs the gold, diamond, relics and traits dungeons on the real level tables and checks the
 * numbers they give: rewards, wave counts, and the monsters' HP, attack and cooldown. Make builds
 * a chapter over a record and selects its level, after which a test reads the wave, steps on with
 * NextWave or swaps in a row of its own. The kinds are also made by name through
 * ChapterInfoRegistry, which the whole test program shares, so tests that register the battle's
 * kinds put the fixture's test chapters back afterwards.
 */
#include "battle/BattleFixture.h"

#include "battle/dungeons/DiamondInstanceChapterInfo.h"
#include "battle/dungeons/DungeonKinds.h"
#include "battle/dungeons/GoldInstanceChapterInfo.h"
#include "battle/dungeons/RelicsInstanceChapterInfo.h"
#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "battle/maps/MonsterInfo.h"
#include "core/GameEnum.h"
#include "player/ChapterInfoRegistry.h"
#include "player/records/NetChapterData.h"
#include "tables/rows/DiamondInstanceTable.h"
#include "tables/rows/GoldInstanceTable.h"
#include "tables/rows/RelicsInstanceTable.h"
#include "tables/rows/RewardTable.h"
#include "tables/rows/TraitsInstanceTable.h"
#include "support/LogCapture.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace battle_test
{
namespace
{

// The dungeon kinds over the real level tables, each made over a record of its own.
class DungeonKindsTest : public BattleFixture
{
protected:
    // Each call overwrites the single m_Record, so a test that needs several chapters reads one
    // chapter's results before making the next.
    template <class T> std::unique_ptr<T> Make(std::int32_t id, const char* tableName, std::int32_t levelId)
    {
        m_Record = NetChapterData(id, tableName);
        m_Record.CurSelectLevelId = levelId;
        m_Record.CurMaxLevelId = levelId;
        auto chapter = std::make_unique<T>(m_Record, &Tables(), &User());
        // As UserMgr does once the model is made.
        chapter->ChangeCurSelectLevelId(m_Record.CurSelectLevelId);
        return chapter;
    }

    // The task events dispatched from now on, in order.
    void RecordTaskEvents(std::initializer_list<GameEnum::TaskType> types)
    {
        // The callback receives just an int, so the type is captured to tell later which event
        // came; types not listed go unrecorded.
        for (GameEnum::TaskType type : types)
            User().RegisterTaskEvent(type, engine::Action<int>([this, type](int value)
                                                               { m_TaskEvents.emplace_back(type, value); }));
    }

    // With two float arguments std::pow returns a float, which the expected values need to match
    // the single-precision results exactly.
    static float Pow(float base, float exponent) { return std::pow(base, exponent); }

    NetChapterData m_Record;
    std::vector<std::pair<GameEnum::TaskType, int>> m_TaskEvents;
};

TEST_F(DungeonKindsTest, GoldLevelOneGivesTwentyThousandAndOneBossThatDoesNotHitBack)
{
    auto gold = Make<GoldInstanceChapterInfo>(120, "GoldInstance", 2001);
    const auto* row = gold->curSelectTable;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Id, 2001);
    // The growth figure enters as a power that is 0 at level one and 1 at level two, so here the
    // factor is 1 and the plain base of 20000 remains.
    EXPECT_DOUBLE_EQ(gold->CurSelectLevelRewardCount(), 20000.0);
    EXPECT_EQ(gold->CurSelectLevelName(), "1");
    ASSERT_NE(gold->CurSelectLevelRewardTable(), nullptr);
    EXPECT_EQ(gold->CurSelectLevelRewardTable()->Id, row->RewardId);
    EXPECT_EQ(gold->MaxWaveIndex(), 0);
    EXPECT_EQ(gold->CurWaveIndex(), 0);
    EXPECT_FLOAT_EQ(gold->CurTimeLimit(), row->TimeLimit);
    EXPECT_FLOAT_EQ(gold->BossAtkCD(), 1.0f);
    ASSERT_EQ(gold->CurWaveMonsters().size(), 1u);
    const MonsterInfo& boss = *gold->CurWaveMonsters()[0];
    EXPECT_EQ(boss.Id(), row->BossId);
    EXPECT_TRUE(boss.IsBoss());
    // BossAddHp is added after the scaling, so it is not multiplied by the growth.
    EXPECT_DOUBLE_EQ(boss.Hp(), 100000.0 + static_cast<double>(row->BossAddHp));
    EXPECT_DOUBLE_EQ(boss.Atk(), 0.0);
    EXPECT_EQ(boss.DropId(), 0);
    EXPECT_DOUBLE_EQ(boss.DropCount(), 0.0);
    EXPECT_FLOAT_EQ(boss.AtkCd(), 1.0f);
    // One wave means a highest index of 0, so the level stands on its last wave from the start.
    EXPECT_TRUE(gold->IsLevelMaxWave());
}

TEST_F(DungeonKindsTest, LevelValuesArePowersTakenInSinglePrecision)
{
    auto gold = Make<GoldInstanceChapterInfo>(120, "GoldInstance", 2002);
    const auto* goldRow = gold->curSelectTable;
    ASSERT_NE(goldRow, nullptr);
    // EXPECT_EQ and not EXPECT_DOUBLE_EQ, because the rounding itself is under test: power and
    // product are taken in float, and only the finished product is widened to double.
    EXPECT_EQ(gold->CurSelectLevelRewardCount(),
              static_cast<double>(Pow(goldRow->RewardNum, 1.0f) * 20000.0f));
    EXPECT_EQ(gold->CurWaveMonsterHp(), static_cast<double>(Pow(goldRow->BossHp, 1.0f) * 100000.0f) +
                                            static_cast<double>(goldRow->BossAddHp));

    auto relics = Make<RelicsInstanceChapterInfo>(130, "RelicsInstance", 3002);
    const auto* relicsRow = relics->curSelectTable;
    ASSERT_NE(relicsRow, nullptr);
    EXPECT_EQ(relics->CurSelectLevelRewardCount(),
              static_cast<double>(Pow(relicsRow->RewardNum, 1.0f) * 10.0f));

    // 1.1e10 is 11 000 000 512 in single precision.
    EXPECT_EQ(static_cast<double>(RelicsInstanceChapterInfo::HpScale), 11000000512.0);
    // Floats of this size lie 131,072 apart, so the constant is compared with the exact value it
    // holds and not with a rounded decimal figure.
    EXPECT_EQ(static_cast<double>(TraitsInstanceChapterInfo::HpScale), 1149999906816.0);
}

TEST_F(DungeonKindsTest, DiamondWavesFollowBossNumWithAttackAsShareOfHp)
{
    // The second level: the first is a single small wave for the tutorial's trial.
    auto diamond = Make<DiamondInstanceChapterInfo>(110, "DiamondInstance", 1002);
    const auto* row = diamond->curSelectTable;
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->BossNum.size(), 3u);
    EXPECT_DOUBLE_EQ(diamond->CurSelectLevelRewardCount(), static_cast<double>(row->RewardNum));
    EXPECT_EQ(diamond->MaxWaveIndex(), 2);
    EXPECT_FLOAT_EQ(diamond->BossAtkCD(), row->BossAttackCD);
    const double first = static_cast<double>(Pow(row->BossHp, 1.0f) * 20000.0f);

    for (std::int32_t wave = 0; wave < 3; ++wave)
    {
        SCOPED_TRACE(wave);
        if (wave > 0) diamond->NextWave();
        ASSERT_EQ(diamond->CurWaveIndex(), wave);
        // The factor grows by a tenth per wave: 1.0, 1.1, 1.2. It multiplies only the level's HP,
        // and BossAddHp comes on top unscaled; with a level HP of 1000 and 50 added, wave 1 would
        // have 1150.
        const float factor = 0.1f * static_cast<float>(wave) + 1.0f;
        const double hp = first * static_cast<double>(factor) + static_cast<double>(row->BossAddHp);
        EXPECT_DOUBLE_EQ(diamond->CurWaveMonsterHp(), hp);
        // The attack share is taken of the full HP, BossAddHp included.
        EXPECT_DOUBLE_EQ(diamond->CurWaveMonsterAtk(), hp * static_cast<double>(row->BossAtkPercent));
        ASSERT_EQ(diamond->CurWaveMonsters().size(), static_cast<std::size_t>(row->BossNum[wave]));
        for (const auto& boss : diamond->CurWaveMonsters())
        {
            EXPECT_EQ(boss->Id(), row->BossId[wave]);
            EXPECT_TRUE(boss->IsBoss());
            EXPECT_DOUBLE_EQ(boss->Hp(), hp);
            EXPECT_FLOAT_EQ(boss->AtkCd(), 1.0f);
        }
    }
    // Wave 3 (index 2) is 1.2 times the level's base HP plus BossAddHp.
    EXPECT_DOUBLE_EQ(diamond->CurWaveMonsterHp(),
                     first * static_cast<double>(1.2f) + static_cast<double>(row->BossAddHp));
    EXPECT_TRUE(diamond->IsLevelMaxWave());
    // Stepping past the last wave leaves the index at 2.
    diamond->NextWave();
    EXPECT_EQ(diamond->CurWaveIndex(), 2);
}

TEST_F(DungeonKindsTest, DiamondWaveWithoutBossIdIsEmptyAndLogged)
{
    DiamondInstanceTable row;
    row.Id = 77;
    row.Lv = 1;
    // Two waves are promised but only the first has a boss id, so wave 1 asks for three bosses
    // with nothing to build them from.
    row.BossNum = {1, 3};
    row.BossId = {4002};
    row.BossHp = 1.0f;
    testing_support::LogCapture log;
    auto diamond = Make<DiamondInstanceChapterInfo>(110, "DiamondInstance", 1001);
    // The row is handed over by address, so it has to stay alive while the chapter reads it. The
    // waves Make built came from level 1001, hence the rebuild on the next line.
    diamond->SetCurSelectTable(&row);
    diamond->ChangeSelectLevelMonsters();
    EXPECT_EQ(diamond->CurWaveMonsters().size(), 1u);
    diamond->NextWave();
    // A missing id gives a wave with no monsters and an error naming the row and the wave index,
    // not bosses left over from wave 0.
    EXPECT_TRUE(diamond->CurWaveMonsters().empty());
    EXPECT_TRUE(log.HasError("DiamondInstanceTable row 77: BossId has no entry for wave 1"));
}

TEST_F(DungeonKindsTest, RelicsPlainMonstersTakeAFifthOfTheWaveHpAndBossesAllOfIt)
{
    auto relics = Make<RelicsInstanceChapterInfo>(130, "RelicsInstance", 3001);
    // A copy, so that changing MonsterId does not touch the loaded table.
    RelicsInstanceTable row = *relics->curSelectTable;
    row.MonsterId = {1001, 4001};
    relics->SetCurSelectTable(&row);
    relics->ChangeSelectLevelMonsters();
    EXPECT_EQ(relics->MaxWaveIndex(), row.MonsterWaveNum - 1);
    const double first = static_cast<double>(Pow(row.BossHp, 0.0f) * 1.1e10f);

    struct Case
    {
        std::int32_t wave;
        double hp;
    };
    // The exponent is w − 1: wave 0 has the base HP divided by the growth, wave 1 all of it.
    const Case cases[] = {
        {0, first * static_cast<double>(Pow(1.0f + row.BossHpIncrementalPercent, -1.0f))},
        {1, first},
        {2, first * static_cast<double>(Pow(1.0f + row.BossHpIncrementalPercent, 1.0f))},
    };
    // With a BossHpIncrementalPercent of 0.25, for example, the three waves would have 0.8, 1 and
    // 1.25 times first.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.wave);
        if (c.wave > 0) relics->NextWave();
        EXPECT_DOUBLE_EQ(relics->CurWaveMonsterHp(), c.hp);
        ASSERT_EQ(relics->CurWaveMonsters().size(), 2u);
        const MonsterInfo& plain = *relics->CurWaveMonsters()[0];
        const MonsterInfo& boss = *relics->CurWaveMonsters()[1];
        EXPECT_FALSE(plain.IsBoss());
        EXPECT_EQ(plain.Id(), 1001);
        EXPECT_DOUBLE_EQ(plain.Hp(), c.hp * static_cast<double>(0.2f));
        // A hundredth of the wave's HP, not of the monster's own fifth: a wave HP of 1000 gives
        // the plain monster 200 HP and an attack of 10.
        EXPECT_DOUBLE_EQ(plain.Atk(), c.hp * static_cast<double>(0.01f));
        EXPECT_TRUE(boss.IsBoss());
        EXPECT_DOUBLE_EQ(boss.Hp(), c.hp);
        EXPECT_DOUBLE_EQ(boss.Atk(), 0.0);
        EXPECT_EQ(boss.DropId(), 0);
    }
}

TEST_F(DungeonKindsTest, WonLevelsDispatchTheirKindsTaskEvents)
{
    using T = GameEnum::TaskType;
    RecordTaskEvents({T::FinishAnyCoinChapter1022, T::FinishCoinChapter1015, T::FinishAnyBossChapter1021,
                      T::FinishBossChapter1014, T::FinishSweepVillageChapter1016});
    auto gold = Make<GoldInstanceChapterInfo>(120, "GoldInstance", 2001);
    gold->SetLevelFinish();
    EXPECT_TRUE(gold->IsLevelFinish());
    auto diamond = Make<DiamondInstanceChapterInfo>(110, "DiamondInstance", 1002);
    diamond->SetLevelFinish();
    auto relics = Make<RelicsInstanceChapterInfo>(130, "RelicsInstance", 3001);
    relics->SetLevelFinish();
    auto traits = Make<TraitsInstanceChapterInfo>(140, "TraitsInstance", 4001);
    traits->SetLevelFinish();
    // Gold and diamond each raise two events, first the any-level one with 1 and then the
    // level-specific one with the level id. Relics raises a single one with its id, and the traits
    // win adds nothing to the recorded types.
    const std::vector<std::pair<T, int>> expected = {
        {T::FinishAnyCoinChapter1022, 1},         {T::FinishCoinChapter1015, 2001},
        {T::FinishAnyBossChapter1021, 1},         {T::FinishBossChapter1014, 1002},
        {T::FinishSweepVillageChapter1016, 3001},
    };
    EXPECT_EQ(m_TaskEvents, expected);
}

TEST_F(DungeonKindsTest, KeyBalanceIsShownAndFollowed)
{
    User().SetZhuRuKingKey(3.0);
    auto traits = Make<TraitsInstanceChapterInfo>(140, "TraitsInstance", 4001);
    const std::string three = traits->CurHaveCostCount();
    User().SetZhuRuKingKey(1234567.0);
    // Checks only that the text changed, so the way numbers are written out can change without
    // breaking this.
    EXPECT_NE(traits->CurHaveCostCount(), three);
    EXPECT_FALSE(traits->CurHaveCostCount().empty());
    // Destroyed before the next balance change: a subscription left behind would then call into a
    // freed chapter.
    traits.reset();
    // A chapter gone hears nothing more.
    User().SetZhuRuKingKey(2.0);
}

TEST_F(DungeonKindsTest, TraitsRewardIsRoundedUpInSinglePrecision)
{
    auto traits = Make<TraitsInstanceChapterInfo>(140, "TraitsInstance", 4001);
    struct Case
    {
        std::int32_t lv;
        float rewardNum;
        double count;
    };
    // All four fit 10 + (Lv − 1) × RewardNum, rounded up: level 2 with 2.5 gives 12.5 and so 13,
    // level 5 with 0.1 gives 10.4 and so 11.
    const Case cases[] = {{1, 3.0f, 10.0}, {2, 3.0f, 13.0}, {2, 2.5f, 13.0}, {5, 0.1f, 11.0}};
    TraitsInstanceTable row = *traits->curSelectTable;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lv);
        row.Lv = c.lv;
        row.RewardNum = c.rewardNum;
        // RewardInfo is read straight after this call, so handing over a row must refresh it. The
        // address is the same each time, and a shortcut for an unchanged pointer would leave the
        // old count.
        traits->SetCurSelectTable(&row);
        ASSERT_NE(traits->RewardInfo, nullptr);
        EXPECT_EQ(traits->RewardInfo->RewardId, row.RewardId);
        EXPECT_DOUBLE_EQ(traits->RewardInfo->Count, c.count);
    }
    EXPECT_EQ(traits->OtherRewardLv(), row.OtherReward.at(0));
    EXPECT_EQ(traits->OtherRewardCount(), row.OtherReward.at(1));
}

// The registry is the program's; the fixture's stand-ins come back afterwards for the tests that
// follow.
struct KindRegistrations
{
    // Takes the test chapters out first, so that what Register puts in is what the test gets.
    KindRegistrations() { Forget(); }
    // Runs after a failed ASSERT as well, since that returns from the test body; without it later
    // tests would meet the battle's own kinds.
    ~KindRegistrations()
    {
        Forget();
        player_test::RegisterTestChapters();
    }
    static void Forget()
    {
        for (const char* name : {"DiamondInstanceChapterInfo", "GoldInstanceChapterInfo",
                                 "RelicsInstanceChapterInfo", "TraitsInstanceChapterInfo"})
            ChapterInfoRegistry::Unregister(name);
    }
};

TEST_F(DungeonKindsTest, RegisteredKindsAreMadeFromSavedClassNames)
{
    const KindRegistrations restore;
    // Called twice on purpose: after a repeated registration each name must still create its kind.
    DungeonKinds::Register();
    DungeonKinds::Register();
    struct Case
    {
        std::int32_t id;
        const char* table;
    };
    for (const Case c : {Case{110, "DiamondInstance"}, Case{120, "GoldInstance"}, Case{130, "RelicsInstance"},
                         Case{140, "TraitsInstance"}})
    {
        SCOPED_TRACE(c.table);
        NetChapterData record(c.id, c.table);
        std::unique_ptr<ChapterInfo> made = ChapterInfoRegistry::Create(record, &Tables(), &User());
        ASSERT_NE(made, nullptr);
        EXPECT_NE(dynamic_cast<BattleChapterInfo*>(made.get()), nullptr);
        EXPECT_EQ(made->Id(), c.id);
    }
    NetChapterData traitsRecord(140, "TraitsInstance");
    // The created chapter lives only until the end of this statement, so the cast pointer is
    // compared with null and not kept.
    EXPECT_NE(dynamic_cast<TraitsInstanceChapterInfo*>(
                  ChapterInfoRegistry::Create(traitsRecord, &Tables(), &User()).get()),
              nullptr);
}

} // namespace
} // namespace battle_test

namespace battle_test
{
namespace
{

// The player record built with the battle's own dungeon kinds registered, as the program does.
class DungeonKindsInPlayerRecordTest : public BattleFixture
{
protected:
    // The kinds go in before BattleFixture::SetUp because the player record is built there and
    // makes its chapters through the registry; registered later, they would come too late for it.
    void SetUp() override
    {
        KindRegistrations::Forget();
        DungeonKinds::Register();
        BattleFixture::SetUp();
    }
    // The reverse order: the player record is taken down first, then the registry goes back to the
    // test chapters.
    void TearDown() override
    {
        BattleFixture::TearDown();
        KindRegistrations::Forget();
        player_test::RegisterTestChapters();
    }
};

TEST_F(DungeonKindsInPlayerRecordTest, EverySavedDungeonIsItsKindWithALevelSelected)
{
    const auto& chapters = User().ChapterInfos();
    ASSERT_EQ(chapters.size(), 4u);
    TraitsInstanceChapterInfo* traits = nullptr;
    for (const auto& chapter : chapters)
    {
        SCOPED_TRACE(chapter->Id());
        auto* battle = dynamic_cast<BattleChapterInfo*>(chapter.get());
        ASSERT_NE(battle, nullptr);
        EXPECT_NE(chapter->CurSelectLevelId(), 0);
        // The test selects no level itself, so building the player record must have done so and
        // filled the first wave.
        EXPECT_FALSE(battle->CurWaveMonsters().empty());
        if (auto* t = dynamic_cast<TraitsInstanceChapterInfo*>(chapter.get())) traits = t;
    }
    EXPECT_NE(dynamic_cast<GoldInstanceChapterInfo*>(User().GetChapterInfo(120)), nullptr);
    EXPECT_NE(dynamic_cast<DiamondInstanceChapterInfo*>(User().GetChapterInfo(110)), nullptr);
    EXPECT_NE(dynamic_cast<RelicsInstanceChapterInfo*>(User().GetChapterInfo(130)), nullptr);
    ASSERT_NE(traits, nullptr);

    // Choosing the dungeon rebuilds wave 0 with the level's attack cooldown in place.
    User().SelectChapterInfo(traits);
    ASSERT_EQ(traits->CurWaveMonsters().size(), 1u);
    EXPECT_FLOAT_EQ(traits->CurWaveMonsters()[0]->AtkCd(), traits->curSelectTable->MonsterAttackCD);
    EXPECT_TRUE(traits->CurWaveMonsters()[0]->IsBoss());
}

} // namespace
} // namespace battle_test
