// Attribute sums, factor slots, the strengthened attributes and the combat power, on the real
// content tables.
#include "PlayerFixture.h"

#include "player/EquipBaseSlotInfo.h"
#include "player/FightAttribution.h"
#include "player/NormalAttribution.h"
#include "player/PartnerInfo.h"
#include "player/records/NetNormalAttribution.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace player_test
{
namespace
{

using Att = GameEnum::AttType;
using Slot = GameEnum::OtherSystemFactor;

// Texts "T<id>", but the unlock line has its level placeholder.
class UnLockTexts final : public ILocalizedTextSource
{
public:
    // The unlock text starts with a space because the attribute's name goes in front of it and the
    // level replaces {0}: text 25102 and level 10 give "T25102 Lv 10 needed".
    std::string GetLocalizedString(std::int32_t id) const override
    {
        return id == 11192 ? " Lv {0} needed" : "T" + std::to_string(id);
    }
};

class AttributionTest : public PlayerFixture
{
protected:
    FightAttribution& Fight(Att att)
    {
        FightAttribution* model = User().GetFightAttribution(att);
        EXPECT_NE(model, nullptr) << static_cast<int>(att);
        return *model;
    }

    // The combat power the formula gives for the models' current values.
    double FormulaCombatPower()
    {
        const double l = Fight(Att::Life).NowValue, a = Fight(Att::Atk).NowValue,
                     c = Fight(Att::Crit).NowValue;
        const double h = Fight(Att::CritHurt).NowValue, r = Fight(Att::RecoverHp).NowValue;
        const double s = Fight(Att::AtkSpeed).NowValue, d = Fight(Att::DoubleAtk).NowValue;
        const double t = Fight(Att::TripleAtk).NowValue;
        // Average damage of a hit: the share 1 − c counts once, the share c counts h times. With c
        // = 0.5 and h = 2 this is 0.5 + 1 = 1.5.
        const double crit = 1 - c + c * h;
        // A triple hit takes precedence over a double: t weighs 6 whatever d is, d weighs 2 only
        // in the remaining 1 − t, and the rest weighs 1. With d = t = 0.5 the bracket is 0.25 +
        // 0.5 + 3 = 3.75. Life and five times recovery are added outside the product, so neither
        // crit nor speed scales them.
        return a * s * ((1 - d) * (1 - t) + 2 * d * (1 - t) + 6 * t) * crit + l + 5 * r;
    }
};

TEST_F(AttributionTest, FirstRunMakesSlotsForEveryRowAndLevelOneOfEveryStrengthenedAttribute)
{
    const NetUserInfo& record = *User().GetNetUserInfo();
    std::vector<std::int32_t> slotIds;
    for (const NetNormalAttribution& slots : record.NormalAttributionInfos)
        slotIds.push_back(static_cast<std::int32_t>(slots.AttType));
    // Factor rows in table order, then the strengthened rows.
    const std::vector<std::int32_t> expectedSlots{201, 202, 203, 204, 205, 206, 207, 208, 209,
                                                  210, 211, 212, 213, 214, 219, 220, 221, 222,
                                                  101, 102, 103, 104, 105, 106, 107, 108};
    // Order counts as well as content. Ids 215 to 218 have no row and therefore get no slots: 18
    // factor rows and 8 strengthened rows make the 26 records that a restart must find again.
    EXPECT_EQ(slotIds, expectedSlots);
    ASSERT_EQ(record.FightAttributions.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(record.FightAttributions[i].Id, 101 + static_cast<std::int32_t>(i));
        EXPECT_EQ(record.FightAttributions[i].Level, 1);
    }
    EXPECT_EQ(User().AllNormalAttributions().size(), expectedSlots.size());
    EXPECT_EQ(User().AllFightAttributions().size(), 8u);

    // Level 1 with no bonus: Atk 10 × AtkSpeed 1, no crit, Life 100, 5 × RecoverHp 1.
    EXPECT_DOUBLE_EQ(Fight(Att::Life).NowValue, 100.0);
    EXPECT_DOUBLE_EQ(Fight(Att::Atk).NowValue, 10.0);
    EXPECT_DOUBLE_EQ(Fight(Att::Crit).NowValue, 0.0);
    EXPECT_DOUBLE_EQ(Fight(Att::CritHurt).NowValue, 1.5);
    EXPECT_DOUBLE_EQ(User().CombatPower(), 115.0);
}

TEST_F(AttributionTest, CalculateTypeComesFromTheStrengthenedRowThenTheFactorRow)
{
    // 0 multiplies 1 + each factor, 1 adds the factors, 2 adds them and one more. −1 means that
    // neither table has a row, whether the number is far off (999) or falls in a gap of the factor
    // rows (215).
    const std::vector<std::pair<Att, std::int32_t>> cases{{Att::Life, 0},
                                                          {Att::Atk, 0},
                                                          {Att::Crit, 1},
                                                          {Att::TripleAtk, 1},
                                                          {Att::AddCoin, 2},
                                                          {Att::AddNormalCd, 2},
                                                          {Att::AddMonsterSpeed, 0},
                                                          {Att::AddMineHoeMax, 1},
                                                          {Att::AddResearchTime, 1},
                                                          {static_cast<Att>(999), -1},
                                                          {static_cast<Att>(215), -1}};
    for (const auto& [att, type] : cases)
        EXPECT_EQ(User().GetCalculateType(att), type) << static_cast<int>(att);
}

struct SumCase
{
    Att att;
    std::vector<std::pair<Slot, double>> slots;
    double research;
    // −1 leaves the choice to the attribute's row; 0, 1 or 2 sets how the sources join the slots.
    std::int32_t calculateType;
    double expected;
};

// Every combination type, on strengthened and on factor attributes, every written slot; research
// stands for the list sources (they combine the same way).
TEST_F(AttributionTest, GetAllFactorsCombinesSlotsAndSourcesByTheCombinationType)
{
    // Slots combine by the attribute's own type; the sources then join by the given type. AddCoin
    // with 0.5 in a slot is 1.5 by plus-one, and type 0 multiplies it by 1.1 to 1.65. Atk with the
    // same slot is 1.5 as a product, and type 1 adds 0.1 to make 1.6. With nothing written the
    // neutral results differ: 1 for a product, 0 for a sum, 1 for plus-one.
    const std::vector<SumCase> cases{
        // multiplicative: 1.5 × 1.1 (slots) × 1.2 (a source)
        {Att::Atk, {{Slot::BlessingTotalAD, 0.5}, {Slot::IllustratedBook_Equip, 0.1}}, 0.2, -1, 1.98},
        {Att::AddMonsterSpeed,
         {{Slot::BlessingTotalAD, 0.5}, {Slot::IllustratedBook_Equip, 0.1}},
         0.2,
         -1,
         1.98},
        {Att::Life, {}, 0.0, -1, 1.0},
        {Att::Life, {{Slot::Hero, 0.25}}, 0.0, -1, 1.25},
        {Att::AtkSpeed,
         {{Slot::Blessing, 0.1}, {Slot::IllustratedBook_Skill, 0.1}, {Slot::IllustratedBook_Partner, 0.1}},
         0.0,
         -1,
         1.1 * 1.1 * 1.1},
        // additive: 0.5 + 0.1 + 0.2
        {Att::Crit, {{Slot::BlessingTotalAD, 0.5}, {Slot::IllustratedBook_Equip, 0.1}}, 0.2, -1, 0.8},
        {Att::AddMineHoeMax,
         {{Slot::BlessingTotalAD, 0.5}, {Slot::IllustratedBook_Equip, 0.1}},
         0.2,
         -1,
         0.8},
        {Att::CritHurt, {}, 0.0, -1, 0.0},
        {Att::DoubleAtk, {{Slot::Hero, 0.05}, {Slot::Blessing, 0.02}}, 0.0, -1, 0.07},
        // additive plus one: 0.5 + 0.1 + 0.2 + 1
        {Att::AddCoin, {{Slot::BlessingTotalAD, 0.5}, {Slot::IllustratedBook_Equip, 0.1}}, 0.2, -1, 1.8},
        {Att::AddSkillHurt, {{Slot::IllustratedBook_Skill, 0.3}}, 0.0, -1, 1.3},
        {Att::AddPartnerAtk, {{Slot::IllustratedBook_Partner, 0.3}}, 0.1, -1, 1.4},
        {Att::AddDodge, {}, 0.0, -1, 1.0},
        // a given type combines the sources by it; the slots keep the attribute's own type
        {Att::AddCoin, {{Slot::Blessing, 0.5}}, 0.1, 0, 1.5 * 1.1},
        {Att::Atk, {{Slot::Blessing, 0.5}}, 0.1, 1, 1.5 + 0.1},
        // a type in no table, an attribute in neither table
        {Att::Atk, {{Slot::Blessing, 0.5}}, 0.1, 3, 0.0},
        {static_cast<Att>(999), {}, 0.5, -1, 0.0},
    };
    for (const SumCase& c : cases)
    {
        // The cases share one player, so slots 1 to 6 are cleared first; otherwise a value from an
        // earlier case on the same attribute, such as Atk, would enter this sum.
        for (std::int32_t slot = 1; slot < 7; ++slot)
            User().SetOtherSystemNormalFactors(static_cast<Slot>(slot), c.att, 0.0, false);
        for (const auto& [slot, value] : c.slots)
            User().SetOtherSystemNormalFactors(slot, c.att, value, false);
        // The hook outlives this iteration, so it captures copies of these two locals; captured by
        // reference they would dangle when the models ask again.
        const double research = c.research;
        const Att att = c.att;
        User().OnGetResearchInfosFactors = [research, att](Att asked)
        { return asked == att ? research : 0.0; };
        EXPECT_NEAR(User().GetAllFactors(c.att, c.calculateType), c.expected, 1e-9)
            << "attribute " << static_cast<int>(c.att) << " type " << c.calculateType;
    }
}

// The owned items answer through their own sums: attack multiplies (1 + each source).
TEST_F(AttributionTest, OwnedItemsJoinTheProductOfAMultiplicativeAttribute)
{
    User().AddEquipment(43112, 1, false);
    User().AddPartner(23012, 1, false);
    User().SetOtherSystemNormalFactors(Slot::BlessingTotalAD, Att::Atk, 0.5, false);
    const double equipment = User().GetEquipmentAllFactors(Att::Atk);
    const double partners = User().GetPartnerAllFactors(Att::Atk);
    ASSERT_GT(equipment, 0.0);
    ASSERT_GT(partners, 0.0);
    // 1.5 is the slot's 1 + 0.5. Each source is a separate multiplier: two sources of 0.1 would
    // give 1.21, not 1.2. A source that answers 0 leaves the product as it is.
    double expected = 1.5 * (1 + equipment) * (1 + partners);
    for (const double other :
         {User().GetSkillAllFactors(Att::Atk), User().GetRelicAllFactors(Att::Atk),
          User().GetSkillSpInfosFactors(Att::Atk), User().GetTraitsItemInfosFactors(Att::Atk),
          User().GetGearTraitsItemInfosFactors(Att::Atk)})
        expected *= 1 + other;
    EXPECT_NEAR(User().GetAllFactors(Att::Atk, -1), expected, 1e-12);
    // The attack model follows once the factor event is raised.
    User().EmitOnFactorsChangedEvent();
    EXPECT_NEAR(Fight(Att::Atk).NowValue, 10.0 * expected, 1e-9);
}

TEST_F(AttributionTest, ResearchAnswersThroughItsHook)
{
    EXPECT_EQ(User().GetResearchInfosFactors(Att::AddCoin), 0.0);
    EXPECT_DOUBLE_EQ(User().GetAllFactors(Att::AddCoin, -1), 1.0);

    std::vector<Att> asked;
    User().OnGetResearchInfosFactors = [&asked](Att att)
    {
        asked.push_back(att);
        return att == Att::AddCoin ? 0.25 : att == Att::Atk ? 1.0 : 0.0;
    };
    EXPECT_DOUBLE_EQ(User().GetResearchInfosFactors(Att::AddCoin), 0.25);
    EXPECT_DOUBLE_EQ(User().GetAllFactors(Att::AddCoin, -1), 1.25);
    // The hook is asked once by the direct call and once by GetAllFactors, so its answer is not
    // cached and a changed research value shows at the next read.
    EXPECT_EQ(asked, (std::vector<Att>{Att::AddCoin, Att::AddCoin}));

    // Research raises the factor event itself; the models and the combat power follow it.
    User().EmitOnFactorsChangedEvent();
    EXPECT_DOUBLE_EQ(Fight(Att::Atk).NowValue, 20.0);
    EXPECT_DOUBLE_EQ(User().CombatPower(), 125.0);

    User().OnGetResearchInfosFactors = nullptr;
    EXPECT_EQ(User().GetResearchInfosFactors(Att::Atk), 0.0);
}

TEST_F(AttributionTest, StrengthenedValuesMultiplyOrAddTheirFactorsAndShowByTheirDisplayType)
{
    // The last argument false holds back the factor event, yet the model follows at once: the slot
    // event by itself is enough. Attack multiplies, 10 × 1.5, while crit adds 0.05 to a base of 0.
    User().SetOtherSystemNormalFactors(Slot::Hero, Att::Atk, 0.5, false);
    EXPECT_DOUBLE_EQ(Fight(Att::Atk).NowValue, 15.0);
    EXPECT_EQ(Fight(Att::Atk).NowStrValue, "15");
    User().SetOtherSystemNormalFactors(Slot::Hero, Att::Crit, 0.05, false);
    EXPECT_DOUBLE_EQ(Fight(Att::Crit).NowValue, 0.05);
    EXPECT_EQ(Fight(Att::Crit).NowStrValue, "5.00%");
    EXPECT_EQ(Fight(Att::Crit).ShowNowFactorStr(), "5.00%");
    EXPECT_EQ(Fight(Att::Crit).Name(), "T25103");
    // AtkSpeed shows two decimals (display type 3).
    EXPECT_EQ(Fight(Att::AtkSpeed).NowStrValue, "1.00");
    // Level 1 costs InitialCost + 0.5.
    EXPECT_DOUBLE_EQ(Fight(Att::Life).NextCostValue, 10.5);
    EXPECT_EQ(Fight(Att::Life).NextCostStrValue, "10");
}

struct CombatCase
{
    double l, a, c, h, r, s, d, t, expected;
};

TEST_F(AttributionTest, CombatPowerFollowsTheFormula)
{
    // In the second row crit is 1 − 0.5 + 0.5 × 2 = 1.5, so attack gives 150, and life 1000 with
    // recovery 5 × 10 gives 1050. With both chances at 1 the result is 600, not 800, since a
    // triple replaces a double.
    const std::vector<CombatCase> cases{
        {1000, 100, 0, 0, 10, 1, 0, 0, 1150},
        // crit: 1 − C + C × H
        {1000, 100, 0.5, 2, 10, 1, 0, 0, 150 + 1050},
        {0, 100, 1, 3, 0, 1, 0, 0, 300},
        // a double hit counts 2, a triple 6
        {1000, 100, 0, 0, 10, 1, 0.5, 0, 150 + 1050},
        {1000, 100, 0, 0, 10, 1, 0, 0.5, 350 + 1050},
        {0, 100, 0, 0, 0, 1, 0.5, 0.5, 100 * (0.25 + 0.5 + 3)},
        {0, 100, 0, 0, 0, 1, 1, 1, 600},
        // attack speed
        {0, 100, 0, 0, 0, 2.5, 0, 0, 250},
        {0, 0, 0, 0, 7, 1, 0, 0, 35},
    };
    for (const CombatCase& c : cases)
    {
        // RefreshCombatValue takes NowValue as it stands and does not rebuild the models. No
        // factor or slot may change between these lines and the refresh, because that would
        // recalculate NowValue from level and factors.
        Fight(Att::Life).NowValue = c.l;
        Fight(Att::Atk).NowValue = c.a;
        Fight(Att::Crit).NowValue = c.c;
        Fight(Att::CritHurt).NowValue = c.h;
        Fight(Att::RecoverHp).NowValue = c.r;
        Fight(Att::AtkSpeed).NowValue = c.s;
        Fight(Att::DoubleAtk).NowValue = c.d;
        Fight(Att::TripleAtk).NowValue = c.t;
        User().RefreshCombatValue();
        EXPECT_NEAR(User().CombatPower(), c.expected, 1e-9)
            << c.l << " " << c.a << " " << c.c << " " << c.d << " " << c.t;
    }
}

TEST_F(AttributionTest, PartnersInSlotsAddTheirAttackTimesTheirSpeedScaledByCrit)
{
    constexpr std::int32_t PartnerId = 23012;
    User().AddPartner(PartnerId, 1, false);
    PartnerInfo* partner = User().GetPartnerInfo(PartnerId);
    ASSERT_NE(partner, nullptr);
    ASSERT_FALSE(User().AllPartnerSlotInfos.empty());
    User().AllPartnerSlotInfos.front()->UnLockByOpenRow();
    User().EquipPartnerToSlot(User().AllPartnerSlotInfos, partner, true);
    ASSERT_EQ(User().AllPartnerSlotInfos.front()->EquipBaseInfo, partner);

    // These give the crit multiplier 1 − 0.5 + 0.5 × 2 = 1.5 that scales the partner's share, its
    // attack times its own speed.
    Fight(Att::Crit).NowValue = 0.5;
    Fight(Att::CritHurt).NowValue = 2.0;
    User().RefreshCombatValue();
    const double partners = partner->EquippedFactor() * static_cast<double>(partner->AtkSpeed());
    EXPECT_GT(partners, 0.0);
    // FormulaCombatPower reads the current models, so anything that owning the partner adds to the
    // player's own attributes is already in it and only the slot's share is left to add.
    EXPECT_NEAR(User().CombatPower(), FormulaCombatPower() + partners * 1.5, 1e-9);

    // Out of its slot it counts no more.
    User().EquipPartnerToSlot(User().AllPartnerSlotInfos, partner, false);
    User().RefreshCombatValue();
    EXPECT_NEAR(User().CombatPower(), FormulaCombatPower(), 1e-9);
}

TEST_F(AttributionTest, CombatPowerEventNeedsAMoveOfOneAndTheGateStopsRecomputing)
{
    std::vector<double> raised;
    User().OnBattleChangeEvent.Add([&raised](double value) { raised.push_back(value); });
    // Life rises by 0.5: the stored power moves to 115.5 but no event is raised. The next step to
    // 117 moves it by 1.5 and raises one, with the new value.
    Fight(Att::Life).NowValue = 100.5;
    User().RefreshCombatValue();
    EXPECT_DOUBLE_EQ(User().CombatPower(), 115.5);
    EXPECT_TRUE(raised.empty());
    Fight(Att::Life).NowValue = 102;
    User().RefreshCombatValue();
    EXPECT_EQ(raised, (std::vector<double>{117.0}));

    // A held strengthen button closes the gate: nothing is recomputed until it opens.
    User().SetCanRefreshCombat(false);
    // While the gate is closed RefreshCombatValue leaves the old value, even though life is
    // already 500. Opening it is followed by an explicit refresh: 10 + 500 + 5 = 515.
    EXPECT_FALSE(User().CanRefreshCombatValue());
    Fight(Att::Life).NowValue = 500;
    User().RefreshCombatValue();
    EXPECT_DOUBLE_EQ(User().CombatPower(), 117.0);
    User().SetCanRefreshCombat(true);
    User().RefreshCombatValue();
    EXPECT_DOUBLE_EQ(User().CombatPower(), 515.0);
}

TEST_F(AttributionTest, NoLimitRowsNeverReachMaxAndLevelsNeverOverflow)
{
    FightAttribution& atk = Fight(Att::Atk);
    EXPECT_EQ(atk.MaxLv, std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(atk.IsMax);
    // Index 1 is id 102, attack. LevelUp works from the level in this record, so changing the
    // record is enough to start from any level. The value is then the base 10 plus Level − 1 steps
    // of 2.
    User().GetNetUserInfo()->FightAttributions[1].Level = 1000000;
    atk.LevelUp();
    EXPECT_EQ(atk.Lv(), 1000001);
    EXPECT_FALSE(atk.IsMax);
    EXPECT_DOUBLE_EQ(atk.NowValue, 10.0 + 1000000 * 2.0);

    // At the int32 maximum one more step would overflow a signed integer, which is undefined in
    // C++; the level stays, and only here does IsMax become true.
    User().GetNetUserInfo()->FightAttributions[1].Level = std::numeric_limits<std::int32_t>::max();
    atk.LevelUp();
    EXPECT_EQ(atk.Lv(), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(atk.IsMax);
}

TEST_F(AttributionTest, LevelUpAtMaxLvKeepsTheLevelAndStillDispatchesTheTaskEvent)
{
    std::vector<int> dispatched;
    User().RegisterTaskEvent(GameEnum::TaskType::StrengthCrit1006,
                             engine::Action<int>([&dispatched](int value) { dispatched.push_back(value); }));
    FightAttribution& crit = Fight(Att::Crit);
    ASSERT_EQ(crit.MaxLv, 500);
    // Index 2 is id 103, crit, with a limit of 500. One step from 499 reaches it; crit then has
    // 499 steps of 0.001 on a base of 0.
    User().GetNetUserInfo()->FightAttributions[2].Level = 499;
    crit.LevelUp();
    EXPECT_EQ(crit.Lv(), 500);
    EXPECT_TRUE(crit.IsMax);
    EXPECT_NEAR(crit.NowValue, 499 * 0.001, 1e-6);
    crit.LevelUp();
    EXPECT_EQ(crit.Lv(), 500);
    EXPECT_TRUE(crit.IsMax);
    EXPECT_EQ(dispatched, (std::vector<int>{1, 1}));

    // A level above MaxLv (the table lowered since) is kept, not lowered.
    User().GetNetUserInfo()->FightAttributions[2].Level = 600;
    // A clamp to MaxLv would take levels from the player here: 600 would fall to 500. The task
    // event is dispatched all the same.
    crit.LevelUp();
    EXPECT_EQ(crit.Lv(), 600);
    EXPECT_EQ(dispatched.size(), 3u);
}

TEST_F(AttributionTest, LevelUpRaisesTheModelAndTheManagerEvents)
{
    std::vector<std::int32_t> changed;
    User().OnFightAttributionChangeEvent.Add([&changed](std::int32_t id) { changed.push_back(id); });
    FightAttribution& life = Fight(Att::Life);
    // One step adds 20 to life and the combat power follows within the call: 120 + 10 + 5 = 135.
    // The manager's event names the id once, for the attribute that was levelled.
    life.LevelUp();
    EXPECT_EQ(life.Lv(), 2);
    EXPECT_DOUBLE_EQ(life.NowValue, 120.0);
    EXPECT_EQ(changed, (std::vector<std::int32_t>{101}));
    EXPECT_DOUBLE_EQ(User().CombatPower(), 135.0);
    // False after a level-up, but true after a refresh at the same level, as when the coins
    // change.
    EXPECT_FALSE(life.SameLvRefresh);
}

TEST_F(AttributionTest, AffordabilityFlipsOnCoinChangesOnly)
{
    int flips = 0;
    User().OnFightAttributionCanCostEvent.Add([&flips] { ++flips; });
    // The first-run coins pay every level-1 price.
    EXPECT_TRUE(Fight(Att::Life).IsCanCost);
    // The event is raised once for each model whose answer flips. All eight could be paid before
    // and none can now, hence 8.
    User().SetCoin(0.0);
    EXPECT_FALSE(Fight(Att::Life).IsCanCost);
    EXPECT_TRUE(Fight(Att::Life).SameLvRefresh);
    EXPECT_EQ(flips, 8);
    // 10.5 pays life and attack (10 + 0.5), not regeneration (20.5) or the others.
    User().SetCoin(10.5);
    EXPECT_TRUE(Fight(Att::Life).IsCanCost);
    EXPECT_TRUE(Fight(Att::Atk).IsCanCost);
    EXPECT_FALSE(Fight(Att::RecoverHp).IsCanCost);
    EXPECT_EQ(flips, 10);
    User().SetCoin(10.75);
    EXPECT_EQ(flips, 10);
}

class AttributionUnLockTest : public AttributionTest
{
protected:
    bool LoadOnSetUp() const override { return false; }
    void SetUp() override
    {
        AttributionTest::SetUp();
        // A skip in the base SetUp ends only that function, so it has to be checked here. The
        // texts are then set before Load, so that they are in place when the models are built.
        if (IsSkipped()) return;
        LocalizationExtensions::SetSource(&m_UnLockTexts);
        Load();
    }
    UnLockTexts m_UnLockTexts;
};

TEST_F(AttributionUnLockTest, ADependentAttributeOpensAtTheLevelItsRowNames)
{
    // Crit depends on attack, id 102, at level 10, and points to the very model that Fight
    // returns. UnLockInfo joins the name of that attribute, not of crit itself, with the unlock
    // text.
    FightAttribution& crit = Fight(Att::Crit);
    ASSERT_TRUE(crit.SelfUnLockCondition);
    EXPECT_EQ(crit.SelfUnLockCondition->Id, 102);
    EXPECT_EQ(crit.SelfUnLockCondition->NeedLevel, 10);
    EXPECT_EQ(crit.unLockDependFightAttribution, &Fight(Att::Atk));
    EXPECT_FALSE(crit.UnLock());
    EXPECT_EQ(crit.UnLockInfo, "T25102 Lv 10 needed");
    // Rows without a condition stay open.
    EXPECT_FALSE(Fight(Att::Atk).SelfUnLockCondition);
    EXPECT_TRUE(Fight(Att::Atk).UnLock());

    // Attack starts at 1, so eight steps reach 9 and crit stays closed and silent. The ninth
    // reaches 10, opens it and raises its event once; the step to 11 finds it already open and
    // raises nothing.
    int critChanges = 0;
    crit.OnChangedEvent.Add([&critChanges](FightAttribution*) { ++critChanges; });
    for (int i = 0; i < 8; ++i)
        Fight(Att::Atk).LevelUp();
    EXPECT_EQ(Fight(Att::Atk).Lv(), 9);
    EXPECT_FALSE(crit.UnLock());
    EXPECT_EQ(critChanges, 0);
    Fight(Att::Atk).LevelUp();
    EXPECT_TRUE(crit.UnLock());
    EXPECT_EQ(critChanges, 1);
    Fight(Att::Atk).LevelUp();
    EXPECT_EQ(critChanges, 1);

    // The next link of the chain waits for crit.
    EXPECT_FALSE(Fight(Att::CritHurt).UnLock());
    EXPECT_EQ(Fight(Att::CritHurt).UnLockInfo, "T25103 Lv 10 needed");
}

TEST_F(AttributionTest, WritingASlotTwiceRaisesTheSlotEventOnceAndTheFactorEventEachTimeAsked)
{
    std::vector<Att> slotChanges;
    int factorChanges = 0;
    User().OnNormalAttributionChangeEvent.Add([&slotChanges](Att att) { slotChanges.push_back(att); });
    User().OnFactorChangeEvent.Add([&factorChanges] { ++factorChanges; });

    // The second write stores the same 0.3, so the slot event stays silent, while true asks for
    // the factor event regardless of any change: one slot event, two factor events.
    User().SetOtherSystemNormalFactors(Slot::Blessing, Att::AddCoin, 0.3, true);
    User().SetOtherSystemNormalFactors(Slot::Blessing, Att::AddCoin, 0.3, true);
    EXPECT_EQ(slotChanges, (std::vector<Att>{Att::AddCoin}));
    EXPECT_EQ(factorChanges, 2);
    // The getter returns the combined form, 0.3 + 1 for this plus-one attribute, not the raw slot.
    // Slot::None asks for the slots together, which is the same here because the others are empty.
    EXPECT_DOUBLE_EQ(User().GetOtherSystemNormalFactors(Att::AddCoin, Slot::Blessing), 1.3);
    EXPECT_DOUBLE_EQ(User().GetOtherSystemNormalFactors(Att::AddCoin, Slot::None), 1.3);

    User().SetOtherSystemNormalFactors(Slot::Blessing, Att::AddCoin, 0.4, false);
    EXPECT_EQ(slotChanges.size(), 2u);
    EXPECT_EQ(factorChanges, 2);

    // An attribute without a model: nothing written, nothing raised.
    User().SetOtherSystemNormalFactors(Slot::Blessing, static_cast<Att>(999), 0.3, true);
    EXPECT_EQ(slotChanges.size(), 2u);
    EXPECT_EQ(factorChanges, 2);
    EXPECT_EQ(User().GetOtherSystemNormalFactors(static_cast<Att>(999), Slot::None), 0.0);
}

// The models heard the factor and slot events from the build on, the combat power after them:
// a value that falls raises no model event (only rises count), so only the combat power's own
// handler, running after the models', can pick it up.
TEST_F(AttributionTest, AFactorChangeRefreshesTheModelsBeforeTheCombatPower)
{
    int atkEvents = 0;
    double atkSeenByCombatPower = 0.0;
    Fight(Att::Atk).OnChangedEvent.Add([&atkEvents](FightAttribution*) { ++atkEvents; });
    User().OnBattleChangeEvent.Add([&, this](double) { atkSeenByCombatPower = Fight(Att::Atk).NowValue; });

    // Through a slot.
    User().SetOtherSystemNormalFactors(Slot::Hero, Att::Atk, 1.0, false);
    EXPECT_EQ(atkEvents, 1);
    EXPECT_DOUBLE_EQ(atkSeenByCombatPower, 20.0);
    EXPECT_DOUBLE_EQ(User().CombatPower(), 125.0);
    User().SetOtherSystemNormalFactors(Slot::Hero, Att::Atk, 0.0, false);
    EXPECT_EQ(atkEvents, 1);
    EXPECT_DOUBLE_EQ(Fight(Att::Atk).NowValue, 10.0);
    EXPECT_DOUBLE_EQ(atkSeenByCombatPower, 10.0);
    EXPECT_DOUBLE_EQ(User().CombatPower(), 115.0);

    // Through the factor event.
    double research = 3.0;
    // research is captured by reference, so assigning it later changes the answer without a new
    // hook. 3.0 makes attack 10 × 4 = 40 and the power 145; 0.5 makes 15 and 120, a fall that
    // raises no model event.
    User().OnGetResearchInfosFactors = [&research](Att att) { return att == Att::Atk ? research : 0.0; };
    User().EmitOnFactorsChangedEvent();
    EXPECT_DOUBLE_EQ(atkSeenByCombatPower, 40.0);
    EXPECT_DOUBLE_EQ(User().CombatPower(), 145.0);
    research = 0.5;
    User().EmitOnFactorsChangedEvent();
    EXPECT_DOUBLE_EQ(Fight(Att::Atk).NowValue, 15.0);
    EXPECT_DOUBLE_EQ(User().CombatPower(), FormulaCombatPower());
    EXPECT_DOUBLE_EQ(User().CombatPower(), 120.0);
}

TEST_F(AttributionTest, FactorModelsShowTheirSlotsByTheirRow)
{
    User().SetOtherSystemNormalFactors(Slot::Hero, Att::AddCoin, 0.05, false);
    NormalAttribution* coin = User().GetNormalAttribution(Att::AddCoin);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(User().GetNormalAttribution(201), coin);
    // One of the two rows is set and the other null: Table for this factor attribute, MainTable
    // for a strengthened one such as attack. Code that reads a row must check which it has.
    EXPECT_NE(coin->Table, nullptr);
    EXPECT_EQ(coin->MainTable, nullptr);
    // Factor keeps the added one of the plus-one type and NowFactor takes it off again, 1.05 − 1,
    // which is not exact in binary, so that line needs a tolerance. NowFactorStr shows the first
    // and ShowNowFactorStr the second.
    EXPECT_DOUBLE_EQ(coin->Factor(), 1.05);
    EXPECT_NEAR(coin->NowFactor(), 0.05, 1e-12);
    EXPECT_EQ(coin->NowFactorStr(), "105.00%");
    EXPECT_EQ(coin->ShowNowFactorStr(), "5.00%");
    EXPECT_EQ(coin->Name(), "T25201");

    // Multiplicative and additive factor rows keep their Factor as NowFactor.
    User().SetOtherSystemNormalFactors(Slot::Hero, Att::AddMonsterSpeed, 0.2, false);
    EXPECT_DOUBLE_EQ(User().GetNormalAttribution(Att::AddMonsterSpeed)->NowFactor(), 1.2);
    User().SetOtherSystemNormalFactors(Slot::Hero, Att::AddMineHoeMax, 3.0, false);
    EXPECT_DOUBLE_EQ(User().GetNormalAttribution(Att::AddMineHoeMax)->NowFactor(), 3.0);
    EXPECT_EQ(User().GetNormalAttribution(Att::AddMineHoeMax)->ShowNowFactorStr(), "3");

    // A strengthened attribute's slots read its strengthened row.
    NormalAttribution* atk = User().GetNormalAttribution(Att::Atk);
    ASSERT_NE(atk, nullptr);
    EXPECT_EQ(atk->Table, nullptr);
    ASSERT_NE(atk->MainTable, nullptr);
    EXPECT_EQ(User().GetNormalAttribution(102), atk);
    EXPECT_EQ(atk->Name(), "T25102");
    EXPECT_NE(atk->NormalAttrArtResourceTable, nullptr);
    EXPECT_EQ(User().GetNetNormalAttribution(102), atk->_netNormalAttribution);
    EXPECT_EQ(User().GetNormalAttribution(999), nullptr);
    EXPECT_EQ(User().GetNetNormalAttribution(999), nullptr);
}

TEST_F(AttributionTest, ARestartReadsBackLevelsSlotsAndCombatPower)
{
    // Four steps take attack to level 5: (10 + 4 × 2) × 1.5 = 27. Nine take life to level 10, the
    // level at which regeneration opens, while attack stays short of the 10 that crit needs.
    for (int i = 0; i < 4; ++i)
        Fight(Att::Atk).LevelUp();
    for (int i = 0; i < 9; ++i)
        Fight(Att::Life).LevelUp();
    User().SetOtherSystemNormalFactors(Slot::Hero, Att::Atk, 0.5, true);
    User().SetOtherSystemNormalFactors(Slot::Blessing, Att::AddCoin, 0.3, true);
    const double combatPower = User().CombatPower();
    EXPECT_DOUBLE_EQ(Fight(Att::Atk).NowValue, 27.0);

    Restart();

    EXPECT_EQ(Fight(Att::Atk).Lv(), 5);
    EXPECT_EQ(Fight(Att::Life).Lv(), 10);
    EXPECT_EQ(Fight(Att::Crit).Lv(), 1);
    EXPECT_DOUBLE_EQ(Fight(Att::Atk).NowValue, 27.0);
    EXPECT_DOUBLE_EQ(User().GetOtherSystemNormalFactors(Att::AddCoin, Slot::Blessing), 1.3);
    EXPECT_DOUBLE_EQ(User().CombatPower(), combatPower);
    // Life reached 10: regeneration (101 at 10) is open after the restart too.
    EXPECT_TRUE(Fight(Att::RecoverHp).UnLock());
    EXPECT_FALSE(Fight(Att::Crit).UnLock());
    EXPECT_EQ(User().AllNormalAttributions().size(), 26u);
}

class AttributionStoredRecordTest : public AttributionTest
{
protected:
    bool LoadOnSetUp() const override { return false; }
};

TEST_F(AttributionStoredRecordTest, LoadDropsSlotsOfUnknownAttributesAndCompletesTheLists)
{
    // Both lists hold an unknown 999 and a repeat. An unknown attribute's slots are dropped, but
    // an unknown level record is kept; of repeats the first wins, so attack stays at 7 instead of
    // 50 and attribute 202 keeps 0.2 and not the later 3. Missing rows are appended after the
    // saved ones.
    StoreRecord(GameEnum::NetType::UserMgr,
                R"({"IsFirstLogin":false,"Coins":5,)"
                R"("FightAttributions":[{"Id":102,"Level":7},{"Id":999,"Level":3},{"Id":102,"Level":50},)"
                R"({"Id":101,"Level":-4}],)"
                R"("NormalAttributionInfos":[{"Factors":[0,0.5],"AttType":999},)"
                R"({"Factors":[0,0,0.2],"AttType":202},{"Factors":[0,0,0,0,0,0,0.5],"AttType":102},)"
                R"({"Factors":[0,0,0,0,0,0,3],"AttType":202}]})");
    testing_support::LogCapture log;
    Load();
    const NetUserInfo& record = *User().GetNetUserInfo();

    std::vector<std::int32_t> slotIds;
    for (const NetNormalAttribution& slots : record.NormalAttributionInfos)
        slotIds.push_back(static_cast<std::int32_t>(slots.AttType));
    ASSERT_GE(slotIds.size(), 3u);
    EXPECT_EQ(slotIds[0], 202);
    EXPECT_EQ(slotIds[1], 102);
    EXPECT_EQ(std::count(slotIds.begin(), slotIds.end(), 999), 0);
    // Every factor row, and every strengthened row too: without its slots a multiplicative
    // attribute would be multiplied by 0.
    EXPECT_EQ(slotIds.size(), 26u);
    EXPECT_NE(User().GetNetNormalAttribution(101), nullptr);
    EXPECT_DOUBLE_EQ(Fight(Att::Life).NowValue, 100.0);

    // A short saved array reads its missing slots as 0.
    EXPECT_DOUBLE_EQ(User().GetAllFactors(Att::AddCrystal2Exp, -1), 1.2);
    // Level 7 means 6 steps of 2 on 10, so 22, times 1.5 from the saved slot at index 6: 33.
    EXPECT_DOUBLE_EQ(Fight(Att::Atk).NowValue, (10.0 + 6 * 2.0) * 1.5);

    // The saved levels stay; rows without a record start at level 1; a record without a row
    // keeps a model whose values stay 0.
    ASSERT_EQ(record.FightAttributions.size(), 9u);
    EXPECT_EQ(Fight(Att::Atk).Lv(), 7);
    // A repeated record goes (the first stays); a level below 1 starts again at 1.
    EXPECT_EQ(std::count_if(record.FightAttributions.begin(), record.FightAttributions.end(),
                            [](const NetFightAttributionData& r) { return r.Id == 102; }),
              1);
    EXPECT_EQ(Fight(Att::Life).Lv(), 1);
    EXPECT_TRUE(log.HasError("repeats 102"));
    EXPECT_TRUE(log.HasError("repeats 202"));
    EXPECT_TRUE(log.HasError("has level -4"));
    EXPECT_EQ(Fight(Att::TripleAtk).Lv(), 1);
    EXPECT_EQ(record.FightAttributions[1].Id, 999);
    EXPECT_EQ(User().AllFightAttributions().size(), 9u);
    EXPECT_EQ(User().AllFightAttributions()[1]->Table(), nullptr);
    EXPECT_EQ(User().AllFightAttributions()[1]->NowValue, 0.0);
    EXPECT_TRUE(log.HasError("FightAttributionTable has no row 999"));
}

} // namespace
} // namespace player_test
