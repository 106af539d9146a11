/*
 * Drives heroes through the user manager and checks levelling, level rewards, attribute factors,
 * exclusive skills, the battle hero, the hero screen ad and what a restart restores. A test
 * changes state through User() or a HeroInfo, or edits the saved record directly, then reads the
 * result back from the manager, the record and the events. Tests that edit the record call
 * Restart() so that the heroes are built again from it. Expected values come from the table rows
 * where possible; literal numbers follow the level rule, where the need is the row's step times
 * (level - 1) plus 30.
 */
#include "PlayerFixture.h"

#include "core/GameHelper.h"
#include "player/FightAttribution.h"
#include "player/HeroInfo.h"
#include "player/SkillInfo.h"
#include "player/UserMgr.h"
#include "player/records/NetUserInfo.h"
#include "support/LogCapture.h"
#include "tables/FixedRows.h"
#include "tables/TableManager.h"
#include "tables/rows/GameAdsTable.h"
#include "tables/rows/GameInitTable.h"
#include "tables/rows/HeroTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <set>
#include <vector>

namespace
{

// The reward id a click pays with. It draws on the same balance that SetCrystal() sets and
// Crystal() reads.
constexpr std::int32_t CrystalReward = 1003;

// Adds short accessors, event counters and a copy of the hero screen's click to the player
// fixture. Record() and Hero() ask the manager on each call, so they stay right after Restart(),
// while a reference a test took earlier belongs to the state before it.
class HeroTest : public player_test::PlayerFixture
{
protected:
    NetUserInfo& Record() { return *User().GetNetUserInfo(); }
    // For ids the manager knows. EXPECT_NE only records a failure and the dereference still
    // follows, so tests of unknown ids call GetHeroInfo() themselves.
    HeroInfo& Hero(std::int32_t id)
    {
        HeroInfo* hero = User().GetHeroInfo(id);
        EXPECT_NE(hero, nullptr) << "hero " << id;
        return *hero;
    }
    // Keeps table order, because the new player test compares these rows with AllHeros index by
    // index.
    std::vector<const HeroTable*> ShownRows()
    {
        std::vector<const HeroTable*> shown;
        for (const HeroTable* row : *Tables().GetTables<HeroTable>())
            if (row->IsShow) shown.push_back(row);
        return shown;
    }
    const GameInitTable& Init() { return *User().GameInitTable(); }

    // Starts counting the events of one list from this call on and returns an index for Seen().
    // Connect after the setup whose events should not count.
    int Count(engine::Sink<>& list)
    {
        // The lambda keeps this address, so the counter must not move when a later Count() adds
        // another. A deque's emplace_back leaves existing elements in place; a vector could
        // reallocate.
        int* counter = &m_Counters.emplace_back(0);
        m_Connections.push_back(list.Connect([counter] { ++*counter; }));
        return static_cast<int>(m_Counters.size() - 1);
    }
    int Seen(int counter) const { return m_Counters[static_cast<std::size_t>(counter)]; }

    // What the hero screen does on one strengthen click: pay ClickCostNum crystals, then give the
    // selected hero the experience of one click.
    bool StrengthenClick()
    {
        // Needs an earlier SelectHero() with a known id, since the selection is dereferenced
        // without a check.
        HeroInfo* hero = User().CurSelectInfo;
        const double cost = hero->Table->ClickCostNum;
        // Asked before paying, so a click the player can't afford changes nothing and its false
        // ends the caller's loop.
        if (!User().CanCost(CrystalReward, cost)) return false;
        User().Cost(CrystalReward, cost);
        hero->AddExp(User().GetExpPerCrystal());
        return true;
    }

private:
    std::deque<int> m_Counters;
    // Declared after m_Counters and therefore destroyed before it: the connected lambdas write
    // into those counters.
    std::vector<engine::Connection> m_Connections;
};

TEST_F(HeroTest, ANewPlayerOwnsAndFightsWithTheStartHeroOnly)
{
    const auto shown = ShownRows();
    // An ASSERT, because the loop below indexes AllHeros by the size of shown.
    ASSERT_EQ(User().AllHeros.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        const HeroInfo& hero = *User().AllHeros[i];
        EXPECT_EQ(hero.Id(), shown[i]->Id);
        EXPECT_EQ(hero.Lv(), 1);
        EXPECT_EQ(hero.CurExp(), 0);
        EXPECT_EQ(hero.IsUnLock(), hero.Id() == FixedRows::StartHero);
        EXPECT_EQ(hero.IsBattle(), hero.Id() == FixedRows::StartHero);
    }
    ASSERT_NE(User().CurHeroInfo(), nullptr);
    EXPECT_EQ(User().CurHeroInfo()->Id(), FixedRows::StartHero);
    // The player level sums owned heroes only. The others also stand at level 1 but add nothing.
    EXPECT_EQ(User().UserLv, 1);
    ASSERT_EQ(Record().Heros.size(), shown.size());
    ASSERT_NE(User().HeroSystemGameAdsTable, nullptr);
    EXPECT_EQ(User().HeroSystemGameAdsTable->Id, FixedRows::HeroScreenAds);
}

TEST_F(HeroTest, EachLevelNeedsTheStepMoreThanTheOneBefore)
{
    HeroInfo& hero = Hero(FixedRows::StartHero);
    ASSERT_EQ(hero.Table->LvUpCostExp, 20);
    // With a step of 20, level 1 needs 20 * 0 + 30 = 30, level 2 needs 50 and level 3 needs 70.
    const std::vector<std::int32_t> needs{30, 50, 70};
    for (std::size_t i = 0; i < needs.size(); ++i)
    {
        EXPECT_EQ(hero.NextLvNeedExp, needs[i]) << "level " << hero.Lv();
        // Adds just what is missing, so each pass gains one level and three passes end at level 4.
        hero.AddExp(hero.NextLvNeedExp - hero.CurExp());
    }
    EXPECT_EQ(hero.Lv(), 4);
}

// 100 experience at level 1 with a step of 20: 30 and 50 spent, two levels, two rewards, 20 left.
TEST_F(HeroTest, ExperienceGivesEveryLevelItReachesWithItsReward)
{
    HeroInfo& hero = Hero(FixedRows::StartHero);
    ASSERT_GE(Init().HeroLvUpReward.size(), 2u);
    const std::int32_t rewardId = Init().HeroLvUpReward[0];
    const double before = User().GetRewardCount(rewardId);
    std::vector<RoleOwnedPoint> points;
    auto tracked =
        User().OnRoleOwnedPointEvent.Connect([&points](const RoleOwnedPoint& p) { points.push_back(p); });
    const int userLv = Count(User().OnUserLvChangeEvent);

    hero.AddExp(100);

    EXPECT_EQ(hero.Lv(), 3);
    EXPECT_EQ(hero.CurExp(), 20);
    EXPECT_EQ(hero.NextLvNeedExp, 70);
    // HeroLvUpReward holds the reward id at index 0 and the amount at index 1. The amount is paid
    // per level gained, hence twice for one AddExp() call.
    EXPECT_DOUBLE_EQ(User().GetRewardCount(rewardId), before + 2.0 * Init().HeroLvUpReward[1]);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].role_id, FixedRows::StartHero);
    EXPECT_EQ(points[0].role_lv, 2);
    EXPECT_EQ(points[1].role_lv, 3);
    // The start hero is the battle hero, so its level point reports it as equipped.
    EXPECT_TRUE(points[1].role_equipping);
    EXPECT_EQ(User().UserLv, 3);
    // Only a lower bound: the test does not fix whether the event comes once per level or once per
    // AddExp() call.
    EXPECT_GE(Seen(userLv), 1);
}

TEST_F(HeroTest, TheCapStopsLevelsAndRewards)
{
    HeroInfo& hero = Hero(FixedRows::StartHero);
    const std::int32_t rewardId = Init().HeroLvUpReward[0];
    hero.AddExp(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(hero.Lv(), hero.Table->HeroMaxLv);
    EXPECT_TRUE(hero.IsLvMax);
    // Read after the cap is reached, so the rewards of the real levels are in it and any further
    // payment would show.
    const double balance = User().GetRewardCount(rewardId);
    const std::int32_t exp = hero.CurExp();

    hero.AddExp(1000);
    // The largest int32 on top of experience already held would overflow a plain 32-bit sum.
    hero.AddExp(std::numeric_limits<std::int32_t>::max());

    EXPECT_EQ(hero.Lv(), hero.Table->HeroMaxLv);
    EXPECT_DOUBLE_EQ(User().GetRewardCount(rewardId), balance);
    // Experience saturates instead of wrapping.
    EXPECT_GE(hero.CurExp(), exp);
    // Only the start hero is owned, so the sum of levels equals its own level.
    EXPECT_EQ(User().UserLv, hero.Table->HeroMaxLv);
}

// The hero screen spends crystals per click for the experience of one click; the player level
// is the sum of the owned heroes' levels.
TEST_F(HeroTest, CrystalClicksLevelTheSelectedHeroAndThePlayerLevel)
{
    User().SelectHero(FixedRows::StartHero);
    ASSERT_EQ(User().CurSelectInfo, &Hero(FixedRows::StartHero));
    const std::int32_t perClick = User().GetExpPerCrystal();
    const float bonus = static_cast<float>(User().GetAllFactors(GameEnum::AttType::AddCrystal2Exp));
    // Repeats the calculation in float, as the rounding up is sensitive to precision. For example,
    // 10 experience with a bonus of 1.05 is 10.5 and gives 11 per click.
    EXPECT_EQ(perClick,
              static_cast<std::int32_t>(std::ceil(static_cast<float>(Init().PerCrystalExp) * bonus)));
    ASSERT_GT(perClick, 0);

    const double clickCost = Hero(FixedRows::StartHero).Table->ClickCostNum;
    // Pays for exactly ten clicks, so the eleventh is refused and the balance ends at 0.
    User().SetCrystal(clickCost * 10);
    int clicks = 0;
    while (StrengthenClick())
        ++clicks;
    EXPECT_EQ(clicks, 10);
    EXPECT_DOUBLE_EQ(User().Crystal(), 0.0);

    // 10 clicks of experience from level 1, levelled by the step rule.
    std::int32_t lv = 1;
    std::int64_t exp = static_cast<std::int64_t>(perClick) * clicks;
    // Works out the level independently of HeroInfo. With 100 experience it would spend 30, then
    // 50, and stop at level 3, because the 20 left is below 70.
    while (exp >= 20 * (lv - 1) + 30)
    {
        exp -= 20 * (lv - 1) + 30;
        ++lv;
    }
    EXPECT_EQ(Hero(FixedRows::StartHero).Lv(), lv);
    EXPECT_EQ(User().UserLv, lv);

    // A second owned hero adds its level to the player level.
    User().UnLockHero(11002);
    // Level 1 needs 30 whatever the step is, so this hero reaches level 2 and the player level
    // becomes lv + 2.
    Hero(11002).AddExp(30);
    EXPECT_EQ(User().UserLv, lv + 2);
}

// Every hero's unlocked lines are summed per attribute into the hero factor slot.
TEST_F(HeroTest, UnlockedLinesReachTheHeroFactorSlot)
{
    HeroInfo& hero = Hero(FixedRows::StartHero);
    const HeroTable& row = *hero.Table;
    ASSERT_GE(row.OwnEffectType.size(), 1u);
    const auto att = static_cast<GameEnum::AttType>(row.OwnEffectType[0]);
    const std::int32_t type = User().GetCalculateType(att);
    const auto slot = [&]
    { return User().GetOtherSystemNormalFactors(att, GameEnum::OtherSystemFactor::Hero); };
    // The neutral value of the slot: 0 for attributes of calculate type 1, 1 for the others. An
    // unlocked line is added on top of it in both cases.
    const double empty = type == 1 ? 0.0 : 1.0;
    // Every line makes its map entry, unlocked or not.
    EXPECT_EQ(hero.HeroFactors.size(),
              std::set<std::int32_t>(row.OwnEffectType.begin(), row.OwnEffectType.end()).size());
    EXPECT_DOUBLE_EQ(hero.HeroFactors.at(row.OwnEffectType[0]), 0.0);
    EXPECT_DOUBLE_EQ(slot(), empty);

    // Connected after the checks of the empty state, so it sees only the changes caused by
    // levelling.
    const int factors = Count(User().OnFactorChangeEvent);
    while (hero.Lv() < row.UnlockLv[0])
        hero.AddExp(hero.NextLvNeedExp - hero.CurExp());

    EXPECT_GE(Seen(factors), 1);
    EXPECT_DOUBLE_EQ(hero.HeroFactors.at(row.OwnEffectType[0]),
                     static_cast<double>(row.EffectValuePercent[0]));
    // The total over all heroes equals this hero's value, as no other hero contributes here.
    EXPECT_DOUBLE_EQ(User().AllHeroFactors.at(row.OwnEffectType[0]),
                     static_cast<double>(row.EffectValuePercent[0]));
    EXPECT_NEAR(slot(), empty + static_cast<double>(row.EffectValuePercent[0]), 1e-9);
    EXPECT_TRUE(hero.ShowHeroFactorInfos[0].Unlock);
    EXPECT_FALSE(hero.ShowHeroFactorInfos.back().Unlock);
    EXPECT_EQ(hero.ShowHeroFactorInfos[0].FactorStr,
              "+" + GameHelper::ToString(row.EffectValuePercent[0] * 100.0f) + "%");
}

// The hero rows are outside input: lines of one attribute add up, arrays of different lengths
// count only the lines they agree on, and a step that needs no experience still spends some.
TEST_F(HeroTest, HeroRowsAreCheckedBeforeUse)
{
    HeroInfo& hero = Hero(FixedRows::StartHero);
    // The fixture's tables are its own: a test may reshape a row.
    auto& row = const_cast<HeroTable&>(*hero.Table);
    // Two lines of attribute 102 are open at level 1 and must add up to about 0.3. The line of 201
    // opens at level 50, so its entry exists but stays 0.
    row.OwnEffectType = {102, 102, 201};
    row.EffectValuePercent = {0.05f, 0.25f, 0.1f};
    row.UnlockLv = {1, 1, 50};
    hero.Refresh();
    // Each float is widened before the sum, since adding in float first could round differently.
    EXPECT_DOUBLE_EQ(hero.HeroFactors.at(102), static_cast<double>(0.05f) + static_cast<double>(0.25f));
    EXPECT_DOUBLE_EQ(hero.HeroFactors.at(201), 0.0);

    // One unlock level against three effects: only the first line counts, leaving one shown line
    // and one factor.
    row.UnlockLv = {1};
    testing_support::LogCapture log;
    hero.InitShowFactorInfos();
    hero.Refresh();
    EXPECT_TRUE(log.HasError("HeroTable 11001"));
    EXPECT_EQ(hero.ShowHeroFactorInfos.size(), 1u);
    EXPECT_EQ(hero.HeroFactors.size(), 1u);

    // At level 2 the rule gives -100 * 1 + 30 = -70, which is raised to 1. Without that floor a
    // level would cost nothing or even give experience back.
    row.LvUpCostExp = -100;
    row.HeroMaxLv = 10;
    hero.AddExp(30);
    EXPECT_EQ(hero.Lv(), 2);
    EXPECT_EQ(hero.NextLvNeedExp, 1);
    // At 1 experience per level, 5 experience buys five levels, from 2 to 7, with nothing left.
    // The 1000 that follow stop at the lowered cap of 10.
    hero.AddExp(5);
    EXPECT_EQ(hero.Lv(), 7);
    EXPECT_EQ(hero.CurExp(), 0);
    hero.AddExp(1000);
    EXPECT_EQ(hero.Lv(), 10);
    EXPECT_TRUE(hero.IsLvMax);
}

TEST_F(HeroTest, TheExclusiveSkillJoinsFromItsLevel)
{
    HeroInfo& start = Hero(FixedRows::StartHero);
    ASSERT_NE(start.SelfSkillInfo, nullptr);
    EXPECT_EQ(start.SelfSkillInfo->Id, start.Table->ExclusiveSkillId);
    EXPECT_TRUE(start.SelfSkillInfo->Unlock());
    EXPECT_TRUE(start.SelfSkillInfo->IsEquiped());
    // Its damage follows the attack from the build on.
    const FightAttribution* atk = User().GetFightAttribution(GameEnum::AttType::Atk);
    ASSERT_NE(atk, nullptr);
    // Rules out that the equality below passes merely because both sides are 0.
    EXPECT_GT(start.SelfSkillInfo->WillEquippedFactor, 0.0);
    EXPECT_DOUBLE_EQ(start.SelfSkillInfo->WillEquippedFactor,
                     atk->NowValue * start.SelfSkillInfo->AtkPercent);

    HeroInfo& other = Hero(11002);
    // Makes sure a level 1 hero starts below the condition, so the skill is seen both before and
    // after it joins.
    ASSERT_GT(other.Table->SkillUnlockCondition, 1);
    EXPECT_FALSE(other.SelfSkillInfo->IsEquiped());
    // This hero is never unlocked here: the skill joins by level alone, not by ownership.
    while (other.Lv() < other.Table->SkillUnlockCondition)
        other.AddExp(other.NextLvNeedExp - other.CurExp());
    EXPECT_TRUE(other.SelfSkillInfo->IsEquiped());
    EXPECT_EQ(other.SelfSkillInfo->Lv(), 1);
    // The exclusive skills are in no skill list.
    EXPECT_EQ(User().GetSkillInfo(other.Table->ExclusiveSkillId), nullptr);
}

TEST_F(HeroTest, OnlyOwnedHeroesFightAndTheChangeIsTracked)
{
    std::vector<RoleOwnedPoint> points;
    auto tracked =
        User().OnRoleOwnedPointEvent.Connect([&points](const RoleOwnedPoint& p) { points.push_back(p); });
    const int current = Count(User().OnCurHeroChangeEvent);

    // One hero that is not owned and one id that is unknown. Both are refused without an event or
    // a tracked point.
    User().ChangeCurRole(11002);
    User().ChangeCurRole(99999);
    EXPECT_EQ(User().CurHeroInfo()->Id(), FixedRows::StartHero);
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(Seen(current), 0);

    // The hero's id also serves as a reward id of type Hero, and granting that reward unlocks the
    // hero.
    const std::int32_t heroReward = 11002;
    ASSERT_EQ(User().GetRewardType(heroReward), static_cast<std::int32_t>(GameEnum::RewardType::Hero));
    User().AddReward(heroReward, 1, true);
    EXPECT_TRUE(Hero(11002).IsUnLock());
    User().ChangeCurRole(11002);

    EXPECT_EQ(User().CurHeroInfo()->Id(), 11002);
    EXPECT_TRUE(Hero(11002).IsBattle());
    EXPECT_FALSE(Hero(FixedRows::StartHero).IsBattle());
    EXPECT_EQ(Seen(current), 1);
    // The order matters: first the hero that leaves battle, with equipping false, then the one
    // that enters, with true.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].role_id, FixedRows::StartHero);
    EXPECT_FALSE(points[0].role_equipping);
    EXPECT_EQ(points[1].role_id, 11002);
    EXPECT_TRUE(points[1].role_equipping);

    // The same hero again: it stays, nothing is tracked.
    User().ChangeCurRole(11002);
    EXPECT_EQ(points.size(), 2u);
    // Choosing the current hero again still raises the change event, so listeners must cope with a
    // change to the same hero.
    EXPECT_EQ(Seen(current), 2);
}

TEST_F(HeroTest, SelectingAnUnknownHeroDeselectsAllAndKeepsTheSelection)
{
    const int changes = Count(User().OnHeroInfoChangeEvent);
    User().SelectHero(11003);
    EXPECT_EQ(User().CurSelectInfo, &Hero(11003));
    EXPECT_EQ(User().GetSelectHero(), &Hero(11003));
    EXPECT_EQ(Seen(changes), 1);

    User().SelectHero(4242);
    EXPECT_EQ(User().CurSelectInfo, &Hero(11003));
    // After an unknown id the two differ: CurSelectInfo still points to the last known hero, while
    // GetSelectHero() reports none.
    EXPECT_EQ(User().GetSelectHero(), nullptr);
}

TEST_F(HeroTest, TheHeroScreenAdStopsAtTheDailyLimit)
{
    const GameAdsTable& row = *User().HeroSystemGameAdsTable;
    const double before = User().GetRewardCount(row.AdsRewardId);
    const int changes = Count(User().OnHeroSystemAdChangeEvent);
    for (int i = 0; i < row.DayAdsLimit; ++i)
    {
        EXPECT_TRUE(User().HeroSystemTodayCanAd());
        User().HeroSystemUseTodayAd();
    }
    EXPECT_FALSE(User().HeroSystemTodayCanAd());
    // One use beyond the limit must leave the counter, the event count and the reward balance as
    // they were.
    User().HeroSystemUseTodayAd();
    EXPECT_EQ(Record().HeroSystemTodayUseAd, row.DayAdsLimit);
    EXPECT_EQ(Seen(changes), row.DayAdsLimit);
    EXPECT_DOUBLE_EQ(User().GetRewardCount(row.AdsRewardId), before + row.DayAdsLimit * row.AdsRewardNum);
}

TEST_F(HeroTest, TheHeroScreenAdIsBackTheNextDay)
{
    const GameAdsTable& row = *User().HeroSystemGameAdsTable;
    for (int i = 0; i < row.DayAdsLimit; ++i)
        User().HeroSystemUseTodayAd();
    ASSERT_FALSE(User().HeroSystemTodayCanAd());
    // Saved while the clock is still on the first day, so the used-up ads are stored before the
    // date moves on by 86400 seconds.
    SaveAll();
    App().Clock().SetUtcSeconds(App().Clock().UtcSeconds() + 86400);
    Restart();
    EXPECT_TRUE(User().HeroSystemTodayCanAd());
    EXPECT_EQ(Record().HeroSystemTodayUseAd, 0);
}

TEST_F(HeroTest, ARecordKeepsOnlyShownHeroesOnceAndAlwaysHasABattleHero)
{
    NetHero unknown(99999);
    unknown.IsUnlock = true;
    Record().Heros.push_back(unknown);
    NetHero twice(11002);
    // Differs from the level 1 entry already in the record, which shows that the first entry wins
    // and the later duplicate is dropped.
    twice.Level = 40;
    twice.IsUnlock = true;
    Record().Heros.push_back(twice);
    // Removes one shown hero, which the restart has to create again for the sizes below to match.
    Record().Heros.erase(Record().Heros.begin() + 2);
    for (NetHero& hero : Record().Heros)
        hero.IsBattle = false;
    // In battle but not owned: not the battle hero, and not left in battle.
    Record().Heros[3].IsBattle = true;
    Record().Heros[3].IsUnlock = false;

    testing_support::LogCapture log;
    Restart();

    EXPECT_TRUE(log.HasError("11002"));
    EXPECT_EQ(User().GetHeroInfo(99999), nullptr);
    EXPECT_EQ(User().AllHeros.size(), ShownRows().size());
    EXPECT_EQ(Record().Heros.size(), ShownRows().size());
    EXPECT_EQ(Hero(11002).Lv(), 1);
    ASSERT_NE(User().CurHeroInfo(), nullptr);
    EXPECT_TRUE(User().CurHeroInfo()->IsUnLock());
    // Exactly one hero is in battle, and it is the one CurHeroInfo() returns.
    for (const auto& hero : User().AllHeros)
        EXPECT_EQ(hero->IsBattle(), hero.get() == User().CurHeroInfo()) << "hero " << hero->Id();
    // Strictly ascending ids prove both the order, even with a hero added back, and that no id
    // appears twice.
    for (std::size_t i = 1; i < User().AllHeros.size(); ++i)
        EXPECT_LT(User().AllHeros[i - 1]->Id(), User().AllHeros[i]->Id());
}

TEST_F(HeroTest, ARecordWithoutOwnedHeroesFightsWithTheStartHero)
{
    for (NetHero& hero : Record().Heros)
    {
        hero.IsUnlock = false;
        hero.IsBattle = false;
    }
    testing_support::LogCapture log;
    Restart();
    EXPECT_TRUE(log.HasError("battle hero"));
    ASSERT_NE(User().CurHeroInfo(), nullptr);
    EXPECT_EQ(User().CurHeroInfo()->Id(), FixedRows::StartHero);
    // The fallback also unlocks the start hero, which the loop above had marked as not owned. That
    // makes the player level 1 again.
    EXPECT_TRUE(User().CurHeroInfo()->IsUnLock());
    EXPECT_EQ(User().UserLv, 1);
}

// The heroes and relics point into the record: a disposed manager keeps none of them.
TEST_F(HeroTest, ADisposedManagerKeepsNoHeroesOrRelics)
{
    User().Dispose();
    EXPECT_TRUE(User().AllHeros.empty());
    EXPECT_EQ(User().CurHeroInfo(), nullptr);
    EXPECT_EQ(User().GetHeroInfo(FixedRows::StartHero), nullptr);
    EXPECT_TRUE(User().AllRelicInfos.empty());
    EXPECT_EQ(User().LotteryRelic(), nullptr);
    // Factor queries still work after Dispose() and answer 0 when no relics are left.
    EXPECT_EQ(User().GetRelicAllFactors(GameEnum::AttType::Atk), 0.0);
}

TEST_F(HeroTest, ARestartInTheMiddleOfHeroLevelsReadsBackTheSameState)
{
    // By the step rule 500 spends 30 + 50 + 70 + 90 + 110 + 130 = 480, so both the level and a
    // remainder of 20 have to survive.
    Hero(FixedRows::StartHero).AddExp(500);
    User().UnLockHero(11004);
    Hero(11004).AddExp(77);
    Hero(11005).AddExp(45); // not owned: levels are kept all the same
    User().ChangeCurRole(11004);
    User().HeroSystemUseTodayAd();

    // Holds plain values, not pointers to heroes, so the state from before the restart can still
    // be compared afterwards.
    struct State
    {
        std::int32_t id, lv, exp;
        bool battle, owned;
        bool operator==(const State&) const = default;
    };
    const auto snapshot = [this]
    {
        std::vector<State> states;
        for (const auto& hero : User().AllHeros)
            states.push_back({hero->Id(), hero->Lv(), hero->CurExp(), hero->IsBattle(), hero->IsUnLock()});
        return states;
    };
    const auto before = snapshot();
    const std::int32_t userLv = User().UserLv;
    // auto makes a copy here, so the restart can't change the expected map.
    const auto factors = User().AllHeroFactors;
    const double slot =
        User().GetOtherSystemNormalFactors(GameEnum::AttType::Atk, GameEnum::OtherSystemFactor::Hero);

    Restart();

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(User().UserLv, userLv);
    EXPECT_EQ(User().AllHeroFactors, factors);
    EXPECT_DOUBLE_EQ(
        User().GetOtherSystemNormalFactors(GameEnum::AttType::Atk, GameEnum::OtherSystemFactor::Hero), slot);
    EXPECT_EQ(User().CurHeroInfo()->Id(), 11004);
    // The clock has not moved, so the day's ad use is kept and not reset.
    EXPECT_EQ(Record().HeroSystemTodayUseAd, 1);
    // Levelling goes on from where it stood.
    const std::int32_t lv = Hero(11004).Lv();
    // Gains exactly one level only if the experience and the next need were both restored.
    Hero(11004).AddExp(Hero(11004).NextLvNeedExp - Hero(11004).CurExp());
    EXPECT_EQ(Hero(11004).Lv(), lv + 1);
}

} // namespace
