/*
 * Drives the shared dungeon chapter model through a small kind defined here, on the game's tables
 * and a player record. Make fills the fixture's record, builds the model on it and selects a
 * level; the kind then looks up the level's row, sets the wave count and starts wave 0, which
 * fills the monster list. The tests step levels and waves from there, or change the key balance
 * and broadcast a day change. The record, the player's balance and the static events are shared
 * with the model, so what construction reads must be set before Make.
 */
#include "player/PlayerFixture.h"

#include "battle/chapters/BattleChapterInfo.h"
#include "core/GameMath.h"
#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "player/records/NetChapterData.h"
#include "support/LogCapture.h"
#include "tables/rows/DiamondInstanceTable.h"
#include "tables/rows/GoldInstanceTable.h"
#include "tables/rows/MapTable.h"

#include <gtest/gtest.h>

namespace battle_test
{
namespace
{

// The map row of chapter 120 names GoldInstanceTable, whose levels run from 2001 to 2030 in these
// tests. Item 1008 is the key an entry costs.
constexpr std::int32_t GoldChapter = 120;
constexpr std::int32_t GoldKey = 1008;

// A kind of three waves of one monster of the level row's boss, to drive the base.
class ThreeWaveChapterInfo final : public BattleChapterInfo
{
public:
    using BattleChapterInfo::BattleChapterInfo;

    void ChangeSelectLevelMonsters() override
    {
        // The row is kept for SetCurWaveMonsters, which reads it without a check. An unknown level
        // leaves the waves as they were.
        m_Row = GetTable<GoldInstanceTable>(CurSelectLevelId());
        if (m_Row == nullptr) return;
        // This is the index of the last wave, so 2 means waves 0, 1 and 2. It is set before the
        // wave is chosen, because SetCurWaveIndex checks against it.
        maxWaveIndex = 2;
        SetCurWaveIndex(0);
    }
    void SetCurWaveMonsters() override
    {
        // Adds the wave's number to the hit points so that tests can tell the waves apart: wave 2
        // gives 10 + 2 = 12. It only appends, and relies on the base to empty the list first.
        CurWaveMonsters().push_back(std::make_shared<MonsterInfo>(m_TableManager, m_Row->BossId, true,
                                                                  10.0 + curWaveIndex, 0.0, 0, 0.0, 1.0f));
    }
    void NextWave() override
    {
        if (!IsLevelMaxWave()) SetCurWaveIndex(curWaveIndex + 1);
    }
    void Start() override {}
    // Lets a test set a wave count that the kind itself does not produce, such as -1 for a level
    // without waves.
    void SetMaxWaveIndex(std::int32_t value) { maxWaveIndex = value; }

    const GoldInstanceTable* m_Row = nullptr;
};

class BattleChapterInfoTest : public player_test::PlayerFixture
{
protected:
    bool UsesExtraManagers() const override { return false; }

    // The model as UserMgr makes it: construction, then the selection through the kind.
    std::unique_ptr<ThreeWaveChapterInfo> Make(std::int32_t chapterId = GoldChapter)
    {
        m_Record = NetChapterData(chapterId, "GoldInstance");
        auto info = std::make_unique<ThreeWaveChapterInfo>(m_Record, &Tables(), &User());
        // The selection is a second step because a base constructor cannot reach the overrides of
        // the derived kind.
        info->ChangeCurSelectLevelId(info->CurSelectLevelId());
        return info;
    }

    // Sets an exact balance whatever was there before: with 5 keys and a count of 1 it adds -5,
    // then 1.
    void SetKeys(double count)
    {
        User().AddReward(GoldKey, -User().GetRewardCount(GoldKey), true);
        User().AddReward(GoldKey, count, true);
    }

    // The model works on this record in place and does not own it, so it lives in the fixture and
    // outlasts the model a test holds.
    NetChapterData m_Record;
};

TEST_F(BattleChapterInfoTest, AFirstRunSelectsTheFirstLevelAsTheHighestToo)
{
    User().SetCurLoginIsPassDay(false); // no top-up after the balance is shown
    auto info = Make();
    ASSERT_NE(info->Table(), nullptr);
    EXPECT_EQ(info->Table()->Id, GoldChapter);
    EXPECT_EQ(info->MonsterTables().size(), 30u);
    EXPECT_EQ(info->CurSelectLevelId(), 2001);
    EXPECT_EQ(info->CurMaxLevelId(), 2001);
    EXPECT_EQ(info->CurWaveIndex(), 0);
    ASSERT_EQ(info->CurWaveMonsters().size(), 1u);
    EXPECT_NE(info->GetTable<GoldInstanceTable>(2001), nullptr);
    EXPECT_EQ(info->GetTable<DiamondInstanceTable>(2001), nullptr); // another row type
    EXPECT_EQ(info->GetTable<GoldInstanceTable>(1), nullptr);
    EXPECT_EQ(info->CurHaveCostCount(), GameMath::GetDoubleString(User().GetRewardCount(GoldKey), true));
    EXPECT_NE(info->ArtCostTable(), nullptr);
}

TEST_F(BattleChapterInfoTest, WinningTheHighestLevelOpensAndSelectsTheNextAndOnlyThat)
{
    auto info = Make();
    info->PreChangeCurSelectLevelId();  // at the first level: nothing
    info->NextChangeCurSelectLevelId(); // at the highest unlocked level: nothing
    EXPECT_EQ(info->CurSelectLevelId(), 2001);
    // The selected level is also the highest one, so the win moves both from 2001 to 2002. The
    // index counts from 0, which makes 2002 index 1.
    info->AutoChangeCurMaxLevelId();
    EXPECT_EQ(info->CurMaxLevelId(), 2002);
    EXPECT_EQ(info->CurSelectLevelId(), 2002);
    EXPECT_EQ(info->CurMaxLevelIndex(), 1);
    info->PreChangeCurSelectLevelId();
    EXPECT_EQ(info->CurSelectLevelId(), 2001);
    info->AutoChangeCurMaxLevelId(); // a lower level won: nothing
    EXPECT_EQ(info->CurMaxLevelId(), 2002);
    EXPECT_EQ(info->CurSelectLevelId(), 2001);
    info->NextChangeCurSelectLevelId();
    EXPECT_EQ(info->CurSelectLevelId(), 2002);

    // Writing to the record takes the model straight to the last of the 30 levels, without 29
    // wins.
    m_Record.CurMaxLevelId = 2030;
    info->ChangeCurSelectLevelId(2030);
    info->AutoChangeCurMaxLevelId(); // the last level won: kept
    EXPECT_EQ(info->CurMaxLevelId(), 2030);
    EXPECT_EQ(info->CurSelectLevelId(), 2030);
}

TEST_F(BattleChapterInfoTest, WavesStopAtTheLastAndAResetStartsAgain)
{
    auto info = Make();
    // Starting from wave 0, two steps reach index 2, the last wave.
    info->NextWave();
    info->NextWave();
    EXPECT_TRUE(info->IsLevelMaxWave());
    EXPECT_DOUBLE_EQ(info->CurWaveMonsters().front()->Hp(), 12.0);
    info->SetCurWaveIndex(3); // past the last wave: empty, index kept
    EXPECT_TRUE(info->CurWaveMonsters().empty());
    EXPECT_EQ(info->CurWaveIndex(), 2);
    info->SetLevelFinish();
    EXPECT_TRUE(info->IsLevelFinish());
    info->ResetAllWave();
    EXPECT_EQ(info->CurWaveIndex(), 0);
    EXPECT_FALSE(info->IsLevelFinish());
    EXPECT_EQ(info->CurWaveMonsters().size(), 1u);
}

TEST_F(BattleChapterInfoTest, ALevelOfNoWavesEndsAfterWaveZeroAndNegativeWavesAreRefused)
{
    auto info = Make();
    // A negative index is treated like one past the end: the list is emptied and the index stays.
    info->SetCurWaveIndex(-1);
    EXPECT_TRUE(info->CurWaveMonsters().empty());
    EXPECT_EQ(info->CurWaveIndex(), 0);
    info->SetMaxWaveIndex(-1); // a level row without waves
    info->ResetAllWave();
    EXPECT_TRUE(info->CurWaveMonsters().empty());
    // The index is 0 and the last index is -1, so the check has to hold for anything at or beyond
    // the last wave. A test for equality would never end such a level.
    EXPECT_TRUE(info->IsLevelMaxWave());
}

TEST_F(BattleChapterInfoTest, TheDayChangeTopsTheKeysUpToTheDailyCountAndClearsTheAds)
{
    // The balance before the day change, the balance after it, and how often the reset is
    // announced.
    struct Case
    {
        double keys;
        double expected;
        int resets;
    };
    auto info = Make();
    const std::int32_t daily = info->Table()->DayRefreshNum;
    // With a daily count of 1, the case that starts with one key would already be full and would
    // announce nothing.
    ASSERT_GE(daily, 2);
    int resets = 0;
    engine::Connection reset = User().OnResetAllKeys.Connect([&resets](const MapTable*) { ++resets; });
    // Keys are filled up to the daily count, not added to it. With a daily count of 2, balances of
    // 1 and 0 both become 2, while 5 stays 5 and is not announced.
    for (const Case& c : {Case{1, static_cast<double>(daily), 1}, Case{0, static_cast<double>(daily), 1},
                          Case{daily + 3.0, daily + 3.0, 0}})
    {
        SCOPED_TRACE(c.keys);
        resets = 0;
        SetKeys(c.keys);
        // A count other than 0 makes the clearing visible, also in the case where no keys are
        // added.
        info->ChangeTodayAdCount(2);
        LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
        EXPECT_DOUBLE_EQ(User().GetRewardCount(GoldKey), c.expected);
        EXPECT_EQ(info->TodayAdCount(), 0);
        EXPECT_EQ(resets, c.resets);
    }
}

TEST_F(BattleChapterInfoTest, TheFirstLoginOfADayResetsAtConstruction)
{
    SetKeys(0);
    // The flag has to be up before Make, because the model reads it while it is being constructed.
    User().SetCurLoginIsPassDay(true);
    m_Record.TodayAdCount = 1;
    auto info = Make();
    User().SetCurLoginIsPassDay(false);
    EXPECT_DOUBLE_EQ(User().GetRewardCount(GoldKey), info->Table()->DayRefreshNum);
}

TEST_F(BattleChapterInfoTest, AdEntriesAreOfferedOnlyWithoutAKeyAndUpToTheDailyCount)
{
    auto info = Make();
    const std::int32_t ads = info->Table()->DayAdsNum;
    ASSERT_GE(ads, 1);
    SetKeys(1);
    EXPECT_FALSE(info->CanToChapterByAd());
    SetKeys(0);
    EXPECT_TRUE(info->CanToChapterByAd());
    // Two calls more than the day allows: the count must stop at the limit instead of running past
    // it.
    for (int i = 0; i < ads + 2; ++i)
        info->UpdateChapterAdCount();
    EXPECT_EQ(info->TodayAdCount(), ads);
    // There is still no key, so the refusal now comes from the used-up ads alone.
    EXPECT_FALSE(info->CanToChapterByAd());
    info->BackKey();
    EXPECT_DOUBLE_EQ(User().GetRewardCount(GoldKey), 1.0);
}

TEST_F(BattleChapterInfoTest, AChapterWithoutAMapRowIsLoggedAndDoesNothing)
{
    // The capture starts before Make because the missing row is logged during construction.
    testing_support::LogCapture log;
    const double keys = User().GetRewardCount(GoldKey);
    auto info = Make(999);
    EXPECT_TRUE(log.HasError("chapter 999 has no MapTable row"));
    EXPECT_EQ(info->Table(), nullptr);
    EXPECT_TRUE(info->MonsterTables().empty());
    EXPECT_FALSE(info->CanToChapterByAd());
    // Without a map row there is no key to name and no limit to count against, so each of these
    // calls must leave the balance, the ad count and the levels alone.
    info->BackKey();
    info->UpdateChapterAdCount();
    info->NextChangeCurSelectLevelId();
    info->PreChangeCurSelectLevelId();
    info->AutoChangeCurMaxLevelId();
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    EXPECT_DOUBLE_EQ(User().GetRewardCount(GoldKey), keys);
    EXPECT_EQ(info->TodayAdCount(), 0);
}

} // namespace
} // namespace battle_test
