/*
 * Checks how UserMgr builds, levels, equips and saves the player's equipment, skills and partners
 * on the real tables. Copies are added to an item, levelling spends them, the level sets the
 * item's factors, and a slot decides whether the equipped factor counts. The item objects work on
 * entries of the saved record, so a test that writes the record directly has to refresh or reload
 * before it reads derived values. Restart() replaces UserMgr, so pointers and references taken
 * before it must be fetched again.
 */
#include "ItemBuyPointsRecorder.h"
#include "PlayerFixture.h"
#include "core/helpers/GameMathFormat.h"
#include "player/EquipmentInfo.h"
#include "player/EquipmentSlotInfo.h"
#include "player/FightAttribution.h"
#include "player/NormalAttribution.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"
#include "player/records/NetUserInfo.h"
#include "support/LogCapture.h"
#include "tables/rows/EquipmentTable.h"
#include "tables/rows/PartnerTable.h"
#include "tables/rows/SkillTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace player_test
{
namespace
{

using AttType = GameEnum::AttType;

constexpr std::int32_t Weapon = 43112;      // quality 3, star 2, cost number 2
constexpr std::int32_t CheapWeapon = 44111; // cost number 1
constexpr std::int32_t Skill = 32001;       // Life, cost number 2
constexpr std::int32_t Partner = 23012;     // quality 3, star 2, speed 0.8

// The owned items on the real content, without the other areas' managers (the tests bind the
// slots to unlock infos themselves).
class OwnedItemsTest : public PlayerFixture
{
protected:
    bool UsesExtraManagers() const override { return false; }

    // Counts the skill rows that become owned items; hero skills are left out because UserMgr
    // makes no item for them. The conditional takes the whole && expression as its test, so a row
    // adds 1 when both parts hold and 0 otherwise.
    std::size_t CountedRows(bool skills)
    {
        std::size_t n = 0;
        for (const SkillTable* row : *Tables().GetTables<SkillTable>())
            n += skills && !row->IsHeroSkill ? 1 : 0;
        return n;
    }

    // Writes the unlock flag straight into the slot records, which lets a test equip items without
    // meeting an unlock condition first.
    void OpenSlotsOf(UserMgr::ItemSlotList& slots)
    {
        for (const auto& slot : slots)
            slot->Record().IsUnLock = true;
    }

    // Keeps the order of the list, so the caller can compare an id with its position.
    std::vector<std::int32_t> Ids(const auto& items)
    {
        std::vector<std::int32_t> ids;
        for (const auto& item : items)
            ids.push_back(item->Id());
        return ids;
    }
};

TEST_F(OwnedItemsTest, ANewPlayerHasOneItemPerCountedRowAndClosedEmptySlots)
{
    EXPECT_EQ(User().AllEquipmentInfos.size(), Tables().GetTables<EquipmentTable>()->size());
    EXPECT_EQ(User().AllPartnerInfos.size(), Tables().GetTables<PartnerTable>()->size());
    EXPECT_EQ(User().AllSkillInfos.size(), CountedRows(true));
    for (const auto& skill : User().AllSkillInfos)
        EXPECT_FALSE(Tables().GetTableById<SkillTable>(skill->Id)->IsHeroSkill) << skill->Id;
    for (const auto* list : {&User().AllSkillInfos, &User().AllPartnerInfos})
        for (const auto& item : *list)
            EXPECT_FALSE(item->Unlock()) << item->Id;
    for (const auto& item : User().AllEquipmentInfos)
    {
        // A locked item already stands at level 1, yet its own factor is 0: having an entry gives
        // no bonus until a copy is added.
        EXPECT_FALSE(item->Unlock());
        EXPECT_EQ(item->Lv(), 1);
        EXPECT_EQ(item->CurCount(), 0);
        EXPECT_EQ(item->OwnFactor, 0.0);
    }
    const NetUserInfo& record = *User().GetNetUserInfo();
    // The record gets an entry for an item the player does not own yet, so its size follows the
    // items made from the table and not the player's progress.
    EXPECT_EQ(record.Equipments.size(), User().AllEquipmentInfos.size());
    EXPECT_EQ(record.Skills.size(), User().AllSkillInfos.size());

    struct Case
    {
        std::size_t slots;
        std::vector<std::int32_t> ids;
    };
    const std::vector<Case> expected = {
        {User().AllEquipmentSlotInfos.size(), Ids(User().AllEquipmentSlotInfos)},
        {User().AllSkillSlotInfos.size(), Ids(User().AllSkillSlotInfos)},
        {User().AllPartnerSlotInfos.size(), Ids(User().AllPartnerSlotInfos)}};
    EXPECT_EQ(expected[0].slots, 3u);
    EXPECT_EQ(expected[1].slots, 6u);
    EXPECT_EQ(expected[2].slots, 5u);
    // A slot's id is its index in the list: the three equipment slots are 0 to 2, the six skill
    // slots 0 to 5. Slot numbers passed to the equip calls therefore start at 0, and slot 1 is the
    // second one.
    for (const Case& kind : expected)
        for (std::size_t i = 0; i < kind.ids.size(); ++i)
            EXPECT_EQ(kind.ids[i], static_cast<std::int32_t>(i));
    for (const auto& slot : User().AllSkillSlotInfos)
    {
        EXPECT_FALSE(slot->IsUnLock());
        EXPECT_FALSE(slot->IsEquipped());
    }
}

TEST_F(OwnedItemsTest, ATableUpdateAddsNewRowsAndDropsRemovedOnes)
{
    NetUserInfo& record = *User().GetNetUserInfo();
    // Taking the entry out makes Weapon look like a row added to the table since the last save; id
    // 99991 below plays a row that has since been removed.
    std::erase_if(record.Equipments, [](const NetEquipmentData& data) { return data.Id == Weapon; });
    record.Equipments.emplace_back(99991);
    record.Skills.emplace_back(39001);                  // an exclusive hero skill is never an owned item
    record.Partners.push_back(record.Partners.front()); // a repeated record
    // Saves the edited record and loads it into a new UserMgr, which is where entries are matched
    // with the rows. The record reference above belongs to the old manager and must not be used
    // after this.
    Restart();

    const auto& equipment = User().AllEquipmentInfos;
    EXPECT_EQ(equipment.size(), Tables().GetTables<EquipmentTable>()->size());
    EXPECT_NE(User().GetEquipmentInfo(Weapon), nullptr);
    EXPECT_EQ(User().GetEquipmentInfo(99991), nullptr);
    EXPECT_EQ(User().GetSkillInfo(39001), nullptr);
    EXPECT_EQ(User().AllPartnerInfos.size(), Tables().GetTables<PartnerTable>()->size());
    // The entry for Weapon was missing from the save, so it has to be put in its place by id and
    // not left at the end of the list.
    EXPECT_TRUE(std::is_sorted(equipment.begin(), equipment.end(),
                               [](const auto& a, const auto& b) { return a->Id < b->Id; }));
    const auto& saved = User().GetNetUserInfo()->Equipments;
    // The repair has to reach the saved record too: Weapon is back exactly once, and the equal
    // sizes below show that 99991 is gone.
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [](const auto& d) { return d.Id == Weapon; }), 1);
    EXPECT_EQ(saved.size(), equipment.size());
}

TEST_F(OwnedItemsTest, CopiesOwnAndLevelTheItem)
{
    EquipmentInfo* weapon = User().GetEquipmentInfo(Weapon);
    ASSERT_NE(weapon, nullptr);
    struct Case
    {
        std::int32_t level;
        std::int32_t cost;
    };
    // Lv × cost number below level 9, 16 from level 9 on.
    for (const Case& c : std::vector<Case>{{1, 2}, {4, 8}, {8, 16}, {9, 16}, {30, 16}})
    {
        // Setting the level in the record does not go through levelling, so Refresh() is needed to
        // recalculate the cost. With cost number 2, level 4 gives 4 × 2 = 8 and level 8 gives 16;
        // level 9 stays at 16 where the product would be 18.
        weapon->Record().Level = c.level;
        weapon->Refresh();
        EXPECT_EQ(weapon->NextLvCost, c.cost) << c.level;
    }
    // The loop left the cost at 16 for level 30 and no Refresh() follows here, so the checks below
    // also need AddEquipment to bring it back to 2.
    weapon->Record().Level = 1;
    User().AddEquipment(Weapon, 5, true);
    EXPECT_TRUE(weapon->Unlock());
    EXPECT_EQ(weapon->CurCount(), 5);
    EXPECT_TRUE(weapon->CanLevelUp());
    User().StrengthEquipment(Weapon);
    // 2 (to level 2) + 4 (to level 3) = 6 > 5: one level only.
    EXPECT_EQ(weapon->Lv(), 2);
    EXPECT_EQ(weapon->CurCount(), 3);
}

TEST_F(OwnedItemsTest, LevelUpMaxSpendsEveryCopyItCan)
{
    // Exactly enough for level 13. With 99 copies, 63 would remain at level 9, three more levels
    // would take 48, and the weapon would stop at level 12 with 15 left.
    User().AddEquipment(CheapWeapon, 100, true);
    User().StrengthEquipment(CheapWeapon);
    const EquipmentInfo* weapon = User().GetEquipmentInfo(CheapWeapon);
    // 1 + 2 + … + 8 = 36 copies to level 9, then 16 a level: 36 + 4 × 16 = 100.
    EXPECT_EQ(weapon->Lv(), 13);
    EXPECT_EQ(weapon->CurCount(), 0);
}

TEST_F(OwnedItemsTest, LevelUpMaxEndsWhenALevelCostsNothing)
{
    // An item without a row has no level cost; it never levels however many copies it holds.
    NetSkillData record(99992);
    // The item reads and writes the record through this callback, so the record is declared first
    // and outlives it. The stated return type matters: without it the lambda would return a copy,
    // and changes would not reach the record.
    SkillInfo orphan(User(), Tables(), [&record]() -> NetBaseEquipData& { return record; });
    orphan.Add(99992, 1000);
    EXPECT_EQ(orphan.NextLvCost, 0);
    // A level that costs 0 takes no copies away, so a loop that compared copies with the cost
    // alone would not end. LevelUpMax below must return with level and copies untouched.
    EXPECT_FALSE(orphan.CanLevelUp());
    orphan.LevelUpMax();
    EXPECT_EQ(orphan.Lv(), 1);
    EXPECT_EQ(orphan.CurCount(), 1000);

    // Copies stop at the top of their range instead of wrapping.
    orphan.Add(99992, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(orphan.CurCount(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(OwnedItemsTest, AnIdWithoutARowGetsNoItem)
{
    testing_support::LogCapture log;
    const std::size_t skills = User().AllSkillInfos.size();
    User().AddSkill(99993, 3, true);
    User().AddSkill(39001, 3, true); // exclusive hero skill
    User().AddEquipment(99993, 3, true);
    User().AddPartner(99993, 3, true);
    // One comparison covers both refused skill ids, the one without a row and the hero skill,
    // since either would have lengthened the list.
    EXPECT_EQ(User().AllSkillInfos.size(), skills);
    EXPECT_EQ(User().GetEquipmentInfo(99993), nullptr);
    EXPECT_EQ(User().GetPartnerInfo(99993), nullptr);
}

TEST_F(OwnedItemsTest, ItemRewardsAddTruncatedCopiesThroughTheRewardRow)
{
    std::int32_t infosChanged = 0;
    const auto counter = User().OnSkillInfosChangeEvent.Connect([&infosChanged] { ++infosChanged; });
    // 2.7 is cut to 2 copies; rounding would give 3.
    User().AddReward(Skill, 2.7, true);
    EXPECT_EQ(User().GetSkillInfo(Skill)->CurCount(), 2);
    EXPECT_EQ(infosChanged, 1);
    User().AddReward(Partner, 1.0, false);
    User().AddReward(Weapon, 3.0, false);
    EXPECT_EQ(User().GetPartnerInfo(Partner)->CurCount(), 1);
    EXPECT_EQ(User().GetEquipmentInfo(Weapon)->CurCount(), 3);
    // The partner and weapon rewards do not raise the skill event, so the count stays at 1.
    EXPECT_EQ(infosChanged, 1);
}

TEST_F(OwnedItemsTest, StrengthAllLevelsEveryItemAndReportsIt)
{
    ItemBuyPointsRecorder points;
    User().ItemBuyPoints = &points;
    std::vector<std::string> redPoints;
    const auto red = LumoFrameWork::EventManager::RedPointChangeEvent.Connect(
        [&redPoints](std::string key, int count) { redPoints.push_back(key + "=" + std::to_string(count)); });
    std::int32_t changed = 0;
    const auto counter = User().OnPartnerInfosChangeEvent.Connect([&changed] { ++changed; });

    // With no partner to level, the call still records its event with empty fields, but raises
    // neither the change event nor a red point.
    User().StrengthAllPartner();
    EXPECT_EQ(points.Points.Events(), (std::vector<std::string>{"upgrade_pets::::"}));
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(redPoints.empty());

    // The higher id is added first on purpose: the event expected below lists 22011 before 23012,
    // so it follows the item list and not the order of adding.
    User().AddPartner(Partner, 2, false);
    User().AddPartner(22011, 2, false);
    // Adding partners may have left entries of its own, so both recorders are emptied and hold
    // just what the next call sends.
    redPoints.clear();
    points.Points.Clear();
    User().StrengthAllPartner();
    const PartnerInfo* first = User().GetPartnerInfo(22011);
    EXPECT_EQ(points.Points.Events().at(0), "upgrade_pets:[1 ][1 2 ]:22011,23012,:" + first->Name + "," +
                                                User().GetPartnerInfo(Partner)->Name + ",:2,2,");
    // One event for the whole call, although two partners were levelled.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(redPoints, (std::vector<std::string>{"Game.Partner.PartnerStrength=0"}));

    // Equipment by attribute: only the weapons, and the weapon key.
    User().AddEquipment(Weapon, 2, false);
    User().AddEquipment(41211, 2, false); // armour
    redPoints.clear();
    // Returns true because a weapon was levelled: its 2 copies pay the 2 × 1 cost of level 2. The
    // armour keeps its copies and stays at level 1, and the second call below finds no weapon left
    // to level and returns false.
    EXPECT_TRUE(User().StrengthAllEquipment(static_cast<std::int32_t>(AttType::Atk)));
    EXPECT_EQ(User().GetEquipmentInfo(Weapon)->Lv(), 2);
    EXPECT_EQ(User().GetEquipmentInfo(41211)->Lv(), 1);
    EXPECT_NE(std::find(redPoints.begin(), redPoints.end(), "Game.Gloop.Player.Arms.StrengthAll=0"),
              redPoints.end());
    EXPECT_FALSE(User().StrengthAllEquipment(static_cast<std::int32_t>(AttType::Atk)));
    // The recorder is a local of this test while UserMgr lives until TearDown, so the pointer is
    // cleared before it would dangle.
    User().ItemBuyPoints = nullptr;
}

TEST_F(OwnedItemsTest, EquipmentFactorsFollowTheLevelAndTheSlot)
{
    EquipmentInfo* weapon = User().GetEquipmentInfo(Weapon);
    // Three levels cost 2 + 4 + 6 = 12 of these 20 copies, which brings the weapon to level 4.
    User().AddEquipment(Weapon, 20, false);
    weapon->LevelUp();
    weapon->LevelUp();
    weapon->LevelUp();
    ASSERT_EQ(weapon->Lv(), 4);
    // Base plus step times (level - 1): 0.08 + 0.008 × 3 = 0.104, and 0.62 for the equipped
    // factor. The sums are done in float and widened afterwards, because the same sums in double
    // would differ by more than EXPECT_DOUBLE_EQ accepts.
    const float own = 0.08f + 0.008f * 3.0f;
    const float equipped = 0.4f + 0.04f * 3.0f + 0.1f * 1.0f;
    EXPECT_DOUBLE_EQ(weapon->OwnFactor, static_cast<double>(own));
    EXPECT_DOUBLE_EQ(weapon->WillEquippedFactor, static_cast<double>(equipped));
    // In no slot the weapon gives nothing, while WillEquippedFactor already tells what it would
    // give.
    EXPECT_EQ(weapon->EquippedFactor(), 0.0);
    const double ownOnly = User().GetEquipmentAllFactors(AttType::Atk);

    User().DispatchTaskEvent(GameEnum::TaskType::None, 0);
    // The equip call takes only a slot number, so the weapon it places is the selected one and
    // Select has to come first.
    weapon->Select(true);
    User().EquipEquipmentToSlot(1);
    EXPECT_TRUE(weapon->IsEquiped());
    EXPECT_DOUBLE_EQ(weapon->EquippedFactor(), static_cast<double>(equipped));
    // Equipping adds to the own factor and does not replace it.
    EXPECT_DOUBLE_EQ(User().GetEquipmentAllFactors(AttType::Atk), ownOnly + static_cast<double>(equipped));
    EXPECT_EQ(weapon->EquippedStrFactor(),
              GameMath::GetDoubleString(static_cast<double>(equipped) * 100.0, true) + "%");

    // Skills and partners count their own factor only.
    User().AddSkill(Skill, 1, false);
    User().AddPartner(Partner, 1, false);
    // Just one skill is owned, so the total for Life has to equal that skill's own factor; the
    // partner check below works the same way.
    EXPECT_DOUBLE_EQ(User().GetSkillAllFactors(AttType::Life), User().GetSkillInfo(Skill)->OwnFactor);
    EXPECT_DOUBLE_EQ(User().GetPartnerAllFactors(AttType::Atk), User().GetPartnerInfo(Partner)->OwnFactor);
    EXPECT_DOUBLE_EQ(User().GetPartnerInfo(Partner)->OwnFactor, static_cast<double>(0.04f));
}

TEST_F(OwnedItemsTest, PartnerAndSkillValuesFromTheirRows)
{
    PartnerInfo* partner = User().GetPartnerInfo(Partner);
    EXPECT_FLOAT_EQ(partner->AtkCd(), 1.0f / 0.8f);
    EXPECT_EQ(partner->PartnerRaceTables.size(), 2u);
    SkillInfo* skill = User().GetSkillInfo(Skill);
    User().AddSkill(Skill, 10, false);
    // Two levels cost 2 + 4 = 6 of the 10 copies and lead to level 3, where the attack percentage
    // is 1.5 + 0.15 × 2 = 1.8.
    skill->LevelUp();
    skill->LevelUp();
    ASSERT_EQ(skill->Lv(), 3);
    EXPECT_FLOAT_EQ(skill->AtkPercent, 1.5f + 0.15f * 2.0f);
    EXPECT_EQ(skill->AtkDuration, Tables().GetTableById<SkillTable>(Skill)->EffectLastTime);
    // The fixture's text source returns "T" and the text id, so this shows that the name was
    // looked up with the id in the skill's row.
    EXPECT_EQ(skill->Name, "T" + std::to_string(Tables().GetTableById<SkillTable>(Skill)->Name));
}

TEST_F(OwnedItemsTest, ARestartInTheMiddleOfLevellingReadsBackTheSameState)
{
    User().DispatchTaskEvent(GameEnum::TaskType::None, 0);
    User().AddEquipment(CheapWeapon, 10, true);
    User().StrengthEquipment(CheapWeapon);
    // The three items are left in different states: the weapon equipped with no copies left, the
    // skill at level 2 with 7 - 2 = 5 copies, and the partner at level 1 with 3. A value mixed up
    // or lost on reload then shows.
    User().AddSkill(Skill, 7, true);
    User().GetSkillInfo(Skill)->LevelUp();
    User().AddPartner(Partner, 3, true);
    User().GetEquipmentInfo(CheapWeapon)->Select(true);
    User().EquipEquipmentToSlot(1);
    struct State
    {
        std::int32_t lv, count;
        bool owned, equipped;
        std::int32_t slot;
        bool operator==(const State&) const = default;
    };
    // Copies the values out, because Restart() destroys the items and a kept pointer could not be
    // compared afterwards.
    const auto state = [](const EquipBaseInfo* item) {
        return State{item->Lv(), item->CurCount(), item->Unlock(), item->IsEquiped(),
                     item->EquipSlotSlotId()};
    };
    const State weapon = state(User().GetEquipmentInfo(CheapWeapon));
    const State skill = state(User().GetSkillInfo(Skill));
    const State partner = state(User().GetPartnerInfo(Partner));
    EXPECT_EQ(weapon.lv, 5); // 1 + 2 + 3 + 4 copies
    Restart();
    EXPECT_EQ(state(User().GetEquipmentInfo(CheapWeapon)), weapon);
    EXPECT_EQ(state(User().GetSkillInfo(Skill)), skill);
    EXPECT_EQ(state(User().GetPartnerInfo(Partner)), partner);
    const EquipmentSlotInfo* slot = User().GetEquipmentSlotInfo(1);
    EXPECT_TRUE(slot->IsUnLock());
    // The slot must point at the item of the new UserMgr, which means the link was rebuilt from
    // the saved record.
    EXPECT_EQ(slot->EquipBaseInfo, User().GetEquipmentInfo(CheapWeapon));
    EXPECT_EQ(slot->EquipInfoLv, 5);
    EXPECT_FALSE(User().GetEquipmentSlotInfo(2)->IsUnLock());
}

TEST_F(OwnedItemsTest, SkillAndPartnerDamageFollowTheHeroAttack)
{
    FightAttribution* atk = User().GetFightAttribution(AttType::Atk);
    ASSERT_NE(atk, nullptr);
    SkillInfo* skill = User().GetSkillInfo(Skill);
    PartnerInfo* partner = User().GetPartnerInfo(Partner);
    User().AddSkill(Skill, 10, false);
    User().AddPartner(Partner, 10, false);
    skill->LevelUp();
    skill->LevelUp();
    partner->LevelUp();
    const float atkPercent = 1.5f + 0.15f * 2.0f;
    // At level 2 this is (0.3 + 0.03 + 0.05) × 2.3² = 0.38 × 5.29, about 2.01 times the hero's
    // attack.
    const float m = (0.3f + 0.03f * 1.0f + 0.05f * 1.0f) * std::pow(2.3f, 2.0f);
    // Reads the attack anew on each call, so the same check serves before and after the attack is
    // strengthened.
    const auto expectDamage = [&]
    {
        EXPECT_DOUBLE_EQ(skill->WillEquippedFactor, atk->NowValue * static_cast<double>(atkPercent));
        EXPECT_DOUBLE_EQ(partner->WillEquippedFactor, atk->NowValue * static_cast<double>(m));
    };
    expectDamage();
    EXPECT_GT(skill->WillEquippedFactor, 0.0);
    EXPECT_EQ(skill->EquippedFactor(), 0.0); // in no slot

    // A strengthened attack refreshes every item.
    const double before = atk->NowValue;
    // Neither item is refreshed by hand after this; their damage has to follow the new attack by
    // itself.
    atk->LevelUp();
    ASSERT_GT(atk->NowValue, before);
    expectDamage();

    // In a slot the read value carries the skill-damage and partner-attack factors.
    OpenSlotsOf(User().AllSkillSlotInfos);
    OpenSlotsOf(User().AllPartnerSlotInfos);
    User().EquipSkillToSlot(User().AllSkillSlotInfos, skill, true);
    User().EquipPartnerToSlot(User().AllPartnerSlotInfos, partner, true);
    // WillEquippedFactor leaves the skill-damage factor out, so the two values differ whenever
    // that factor is not 1.
    EXPECT_DOUBLE_EQ(skill->EquippedFactor(),
                     skill->WillEquippedFactor * User().GetAllFactors(AttType::AddSkillHurt));
    EXPECT_DOUBLE_EQ(partner->EquippedFactor(),
                     User().GetAllFactors(AttType::AddPartnerAtk) * partner->WillEquippedFactor);
    EXPECT_FLOAT_EQ(partner->AtkSpeed(),
                    0.8f * static_cast<float>(User().GetAllFactors(AttType::AddPartnerAtkSpeed)));
    EXPECT_EQ(skill->WillEquippedStrFactor(), GameMath::GetDoubleString(skill->WillEquippedFactor, true));
}

TEST_F(OwnedItemsTest, ASkillCooldownFollowsTheCooldownFactor)
{
    SkillInfo* skill = User().GetSkillInfo(Skill);
    NormalAttribution* cd = User().GetNormalAttribution(AttType::AddNormalCd);
    ASSERT_NE(cd, nullptr);
    // The cooldown is 12 times the cooldown factor, so a factor of 0.9, for example, gives 10.8.
    EXPECT_FLOAT_EQ(skill->AtkCd(), static_cast<float>(cd->Factor() * 12.0));
    std::vector<double> told;
    const auto connection = skill->OnCdChangeEvent.Connect([&told](double value) { told.push_back(value); });
    User().SetOtherSystemNormalFactors(GameEnum::OtherSystemFactor::Hero, AttType::AddNormalCd, -0.1, true);
    EXPECT_FLOAT_EQ(skill->AtkCd(), static_cast<float>(cd->Factor() * 12.0));
    // One change of the factor must be told once, with the new cooldown and not with the
    // difference.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_DOUBLE_EQ(told[0], static_cast<double>(skill->AtkCd()));
    // A partner's cooldown is its base speed's inverse, without the speed factor.
    EXPECT_FLOAT_EQ(User().GetPartnerInfo(22011)->AtkCd(), 1.0f / 0.9f);
}

} // namespace
} // namespace player_test
