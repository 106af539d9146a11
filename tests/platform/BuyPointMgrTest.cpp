/*
 * Drives the buy-point manager on a loaded player record, either through player actions or by
 * calling it directly, and checks the points it builds and the counters it keeps. The fixture
 * collects points in the order they are built and Take() empties that list, so a test calls it
 * once to drop what its setup caused and again after the action under test. Points are compared as
 * JSON text, which makes member order and number format part of each expectation. Counters are
 * compared one by one or as the dump of the whole record, and some tests restart the player data
 * to see what was saved. A derived fixture swaps in the real dungeon kinds for the one case that
 * needs a traits run with a reward.
 */
#include "BuyPointFixture.h"

#include "battle/dungeons/DungeonKinds.h"
#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "core/LocalizationExtensions.h"
#include "player/EquipBaseSlotInfo.h"
#include "player/EquipmentInfo.h"
#include "player/ChapterInfoRegistry.h"
#include "player/HeroInfo.h"
#include "player/PartnerInfo.h"
#include "player/RelicInfo.h"
#include "player/RelicItemInfo.h"
#include "player/RewardInfo.h"
#include "player/SkillInfo.h"
#include "player/records/NetBaseEquipSlotData.h"
#include "platform/buypoints/BuyPointGuideStepFinish.h"
#include "support/LogCapture.h"
#include "tables/FixedRows.h"
#include "tables/rows/RelicsTable.h"
#include "tables/rows/RewardTable.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace platform_test
{
namespace
{

using Json = nlohmann::ordered_json;
using RewardType = GameEnum::RewardType;

// Lower bound for a stamp, in Unix seconds like the clock's UtcSeconds().
constexpr std::int64_t StartUnix = 1767225600;
// Reward ids. Points carry them as text, so the gems appear as "1006" in asset_cost_id, while
// Balance() takes the number.
constexpr std::int32_t GemsId = 1006;
constexpr std::int32_t DiamondKeyId = 1007;
constexpr std::int32_t TraitsKeyId = 1010;

// The JSON type keeps insertion order, so an expected point must list its members in the order the
// record writes them. Number types count as well: 1.0 dumps as "1.0" and 1 as "1", and the two
// texts do not match.
TrackedPoint Point(const char* name, const Json& json)
{
    return {name, json.dump()};
}

// The localised name of a text id, as the fixture's texts give it.
std::string Text(std::int32_t id)
{
    return LocalizationExtensions::GetLocalizedString(id);
}

// Keeps the order of the points it picks. It serves the tests whose action also builds points of
// other names, where comparing the whole list would tie the test to them.
std::vector<TrackedPoint> Named(const std::vector<TrackedPoint>& points, const std::string& name)
{
    std::vector<TrackedPoint> named;
    for (const TrackedPoint& point : points)
        if (point.name == name) named.push_back(point);
    return named;
}

class BuyPointMgrTest : public BuyPointFixture
{
protected:
    // The cast makes the balance dump as a whole number; a floating value would print with a
    // decimal point and fail the text comparison. Call it after the action, since it reads the
    // balance of that moment.
    std::int32_t Balance(std::int32_t rewardId)
    {
        return static_cast<std::int32_t>(User().GetRewardCount(rewardId));
    }
};

TEST_F(BuyPointMgrTest, AFirstLoadCountsNothingButStampsTheTraitsAdsWithNow)
{
    // The load pumps frames, each moving the virtual clock on: the stamp is the time of the load.
    const std::int32_t stamp = Counters().traits_instance_ads;
    EXPECT_GE(stamp, StartUnix);
    EXPECT_LE(stamp, App().Clock().UtcSeconds());
    // A default record with only the stamp filled in. Comparing the whole dumps shows that the
    // load left each other counter at its default, including any added to the record later.
    NetBuyPointData expected;
    expected.traits_instance_ads = stamp;
    EXPECT_EQ(Json(Counters()).dump(), Json(expected).dump());

    // An entry of the traits dungeon by an ad counts on from the stamp.
    Points().EnterDungeon(140, "Floor 1", true);
    EXPECT_EQ(Counters().traits_instance_ads, stamp + 1);
    // An ad entry raises the key counter along with the ad counter, so the key counter counts
    // entries by either way.
    EXPECT_EQ(Counters().traits_key_cost_num, 1);
}

// Touches one counter of several kinds, so that a swapped or dropped member would show in the
// saved text: a draw of 11 lands in skill_draw_500, the ad draw in partner_draw_ads, and dungeon
// 120 in both gold counters.
TEST_F(BuyPointMgrTest, TheCountersAreSavedAndReadBackWithoutANewStamp)
{
    Points().GemDraw(RewardType::Skill, 11, 3);
    Points().AdDraw(RewardType::Partner);
    Points().EnterDungeon(120, "Lv 2", true);
    // Read from the record because the load time is not fixed; none of the three calls above moves
    // it, as only a traits entry by ad does.
    const std::int32_t stamp = Counters().traits_instance_ads;
    const std::string text = Json(Counters()).dump();
    // The record's members in their order, as saved.
    EXPECT_EQ(text, Json({{"skill_draw_500", 1},
                          {"skill_draw_1500", 0},
                          {"skill_draw_ads", 0},
                          {"equipment_draw_500", 0},
                          {"equipment_draw_1500", 0},
                          {"equipment_draw_ads", 0},
                          {"partner_draw_500", 0},
                          {"partner_draw_1500", 0},
                          {"partner_draw_ads", 1},
                          {"diamond_key_cost_num", 0},
                          {"diamond_instance_ads", 0},
                          {"gold_key_cost_num", 1},
                          {"gold_instance_ads", 1},
                          {"relics_key_cost_num", 0},
                          {"relics_instance_ads", 0},
                          {"traits_key_cost_num", 0},
                          {"traits_instance_ads", stamp}})
                        .dump());

    // An hour passes so that a fresh stamp at load would differ from the old one. Without the
    // move, a load that stamped again could give a close or equal value and go unnoticed.
    App().Clock().AdvanceSeconds(3600);
    Restart();

    // The stored text and the record loaded from it are checked apart: the first covers the save,
    // the second the read.
    EXPECT_EQ(StoredRecord(GameEnum::NetType::BuyPointMgr), text);
    EXPECT_EQ(Json(Counters()).dump(), text);
}

TEST_F(BuyPointMgrTest, AStoredRecordWithNoStampGetsOneAtLoad)
{
    // Zero is what marks the stamp as not set. The relics counter gets a value of its own, so the
    // test also sees that stamping keeps the rest of the stored record.
    Points()._netBuyPointData->traits_instance_ads = 0;
    Points()._netBuyPointData->relics_key_cost_num = 4;
    // Moves the clock past the first load's stamp, so the lower bound taken next cannot be met by
    // that old value.
    App().Clock().AdvanceSeconds(120);
    const std::int64_t restartAt = App().Clock().UtcSeconds();
    Restart();
    EXPECT_EQ(Counters().relics_key_cost_num, 4);
    EXPECT_GE(Counters().traits_instance_ads, restartAt);
    EXPECT_LE(Counters().traits_instance_ads, App().Clock().UtcSeconds());
}

TEST_F(BuyPointMgrTest, AHeroChangeTracksTheOldHeroAndTheNew)
{
    const std::int32_t other = 11002;
    User().AddReward(other, 1, true);
    // Taken before the change, because CurHeroInfo() follows the current hero and would give the
    // new one afterwards.
    HeroInfo* before = User().CurHeroInfo();
    ASSERT_NE(before, nullptr);
    // Drops whatever the gift of the second hero built, so that only the change itself is
    // compared.
    Take();

    User().ChangeCurRole(other);

    const HeroInfo* now = User().GetHeroInfo(other);
    // The order matters: the hero being left comes first with role_equipping false, then the new
    // one with true.
    EXPECT_EQ(Take(), (std::vector<TrackedPoint>{
                          Point("role_owned_info", {{"role_id", before->Id()},
                                                    {"role_name", before->Name()},
                                                    {"role_lv", before->Lv()},
                                                    {"role_equipping", false}}),
                          Point("role_owned_info", {{"role_id", other},
                                                    {"role_name", now->Name()},
                                                    {"role_lv", now->Lv()},
                                                    {"role_equipping", true}}),
                      }));
}

TEST_F(BuyPointMgrTest, AHeroLevelUpTracksEachNewLevel)
{
    HeroInfo& hero = *User().GetHeroInfo(FixedRows::StartHero);
    // This much experience carries the start hero over two levels, one point for each, the second
    // reading level 3. No Take() comes first, so the count of two also shows that loading left no
    // points behind.
    hero.AddExp(100);
    const std::vector<TrackedPoint> points = Take();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1], Point("role_owned_info", {{"role_id", FixedRows::StartHero},
                                                   {"role_name", hero.Name()},
                                                   {"role_lv", 3},
                                                   {"role_equipping", true}}));
}

TEST_F(BuyPointMgrTest, ARelicEquippedTracksItsState)
{
    RelicInfo& group = *User().AllRelicInfos[0];
    // The group's second item. The list is compared whole, so equipping it must build exactly one
    // point.
    const RelicItemInfo& item = *group.RelicItemInfos[1];
    User().EquipRelic(item.Id());
    EXPECT_EQ(Take(), (std::vector<TrackedPoint>{
                          Point("relics_unlocked_info", {{"relics_id", item.Id()},
                                                         {"relics_name", Text(item.Table->Name)},
                                                         {"relics_lv", item.Lv()},
                                                         {"relics_equipping", true}})}));
}

TEST_F(BuyPointMgrTest, ASkillPlacedInASlotTracksTheSkillAndTheSlot)
{
    auto& slots = User().AllSkillSlotInfos;
    ASSERT_FALSE(slots.empty());
    // Opens the slot straight in its record, which spares the test the progress that would
    // normally unlock it.
    slots[0]->Record().IsUnLock = true;
    User().AddSkill(31001, 1, false);
    SkillInfo* skill = User().GetSkillInfo(31001);
    ASSERT_NE(skill, nullptr);
    Take();

    User().EquipSkillToSlot(slots, skill, true);

    const std::vector<TrackedPoint> points = Take();
    // Placing a skill builds points for the skill and for its slot. They are checked by name, so
    // their order relative to each other is left open.
    EXPECT_EQ(Named(points, "skill_unlocked_info"),
              (std::vector<TrackedPoint>{Point("skill_unlocked_info", {{"skill_id", 31001},
                                                                       {"skill_name", skill->Name},
                                                                       {"skill_lv", 1},
                                                                       {"skill_equipping", true}})}));
    // The slot point carries the id of the skill placed, 31001, in skill_slot_id, not an id of the
    // slot. The partner slot point in the next test does carry the slot's own id.
    EXPECT_EQ(Named(points, "skill_slot_unlocked_info"),
              (std::vector<TrackedPoint>{Point("skill_slot_unlocked_info",
                                               {{"skill_slot_id", 31001}, {"skill_slot_equipping", true}})}));
}

TEST_F(BuyPointMgrTest, EquipmentAndPartnersPlacedTrackTheirSlots)
{
    // The main line's first levels open the equipment slots.
    User().DispatchTaskEvent(GameEnum::TaskType::None, 0);
    // Reports main line progress as the game does, in place of setting IsUnLock by hand as is done
    // for the partner slot below.
    User().DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, 130);
    User().AddEquipment(41111, 1, false);
    EquipmentInfo* weapon = User().GetEquipmentInfo(41111);
    ASSERT_NE(weapon, nullptr);
    auto& partnerSlots = User().AllPartnerSlotInfos;
    ASSERT_FALSE(partnerSlots.empty());
    partnerSlots[0]->Record().IsUnLock = true;
    User().AddPartner(22011, 1, false);
    Take();

    // EquipEquipmentToSlot takes only a number and no item, so the weapon has to be selected
    // before the call.
    weapon->Select(true);
    User().EquipEquipmentToSlot(2);
    User().EquipPartnerToSlot(partnerSlots, User().GetPartnerInfo(22011), true);

    const std::vector<TrackedPoint> points = Take();
    // equipment_id holds 2, the number passed to EquipEquipmentToSlot, and not the weapon's id
    // 41111. The name and level are still those of the weapon.
    EXPECT_EQ(Named(points, "equipment_unlocked_info"),
              (std::vector<TrackedPoint>{Point("equipment_unlocked_info", {{"equipment_id", 2},
                                                                           {"equipment_name", weapon->Name},
                                                                           {"equipment_lv", 1},
                                                                           {"equipment_equipping", true}})}));
    EXPECT_EQ(Named(points, "partner_slot_unlocked_info"),
              (std::vector<TrackedPoint>{
                  Point("partner_slot_unlocked_info",
                        {{"partner_slot_id", partnerSlots[0]->Id()}, {"partner_slot_equipping", true}})}));

    // Two more copies give the weapon what it needs to go from level 1 to level 2 in the
    // strengthen call.
    User().AddEquipment(41111, 2, false);
    Take();
    User().StrengthAllEquipment(static_cast<std::int32_t>(GameEnum::AttType::Atk));
    // Ids, names and levels are three parallel texts in which each entry ends with a comma, the
    // last one included. One levelled item therefore gives "41111," and "2,".
    EXPECT_EQ(
        Named(Take(), "upgrade_equipments"),
        (std::vector<TrackedPoint>{Point("upgrade_equipments", {{"upgrade_equip_id", "41111,"},
                                                                {"upgrade_equip_name", weapon->Name + ","},
                                                                {"equip_new_level", "2,"}})}));
}

TEST_F(BuyPointMgrTest, StrengthenAllTracksTheLevelledItems)
{
    // Two copies take the partner to level 2 when strengthened. No skill is added, so the second
    // call below has nothing to level.
    User().AddPartner(22011, 2, false);
    const PartnerInfo* partner = User().GetPartnerInfo(22011);
    ASSERT_NE(partner, nullptr);
    Take();

    User().StrengthAllPartner();
    User().StrengthAllSkill();

    // One call builds one point covering all the items it levelled. pet_type differs from its
    // neighbours: it is an array within an array, [[1]], where they are comma-ended texts.
    EXPECT_EQ(Take(),
              (std::vector<TrackedPoint>{
                  Point("upgrade_pets", {{"pet_type", Json::array({Json::array({1})})},
                                         {"pet_id", "22011,"},
                                         {"pet_name", partner->Name + ","},
                                         {"pet_new_level", "2,"}}),
                  // Nothing to level: the point still goes, with empty texts.
                  Point("upgrade_skills", {{"skill_id", ""}, {"skill_name", ""}, {"skill_new_level", ""}}),
              }));
}

TEST_F(BuyPointMgrTest, TheGuideInTheContextReportsItsStepsHere)
{
    // The fixture installs this guide before the player data loads, so a set tracker means the
    // manager attached itself during its load. The assertion stops the test before an empty
    // tracker is called.
    ASSERT_TRUE(m_Guide.GuideStepTracker);
    m_Guide.GuideStepTracker("first battle", 3, 7);
    EXPECT_EQ(Take(), (std::vector<TrackedPoint>{Point(
                          "guide_step_finish",
                          {{"guide_name", "first battle"}, {"guide_steps", 3}, {"total_guide_steps", 7}})}));

    // A guide made later is attached by whoever makes it.
    GuideMgr later;
    // Attaching gives the new guide its own tracker, so the call below builds a point without the
    // guide being in the context.
    Points().AttachGuide(later);
    later.GuideStepTracker("shop", 1, 2);
    EXPECT_EQ(Take().size(), 1u);
}

// One row of the gem draw test: what is passed in, and the names, texts and price expected back.
struct DrawCase
{
    RewardType kind;
    // The size of the draw, which leads to the counter it lands in: 11 skills count as a 500 draw
    // and 35 pieces of equipment as a 1500 draw, but a single partner already counts as 1500.
    std::int32_t drawCount;
    const char* recordName;
    // Start of the record's member names, so "skill" gives skill_lucky_lv, skill_draw_500 and so
    // on.
    const char* prefix;
    const char* reason;
    // The expected price. It is both the amount in the cost point and the choice between the
    // _draw_500 and _draw_1500 counters.
    std::int32_t gems;
};

TEST_F(BuyPointMgrTest, AGemDrawCountsItsSizeAndTracksTheDrawAndTheGems)
{
    const DrawCase cases[] = {
        {RewardType::Skill, 11, "skill_draw_info", "skill", "抽技能", 500},
        {RewardType::Equipment, 35, "equipment_draw_info", "equipment", "抽装备", 1500},
        {RewardType::Partner, 1, "partner_draw_info", "partner", "抽同伴", 1500},
    };
    // The rows share one manager, yet each expects counts of 1, because each kind has its own
    // counters. A second row of the same kind would have to expect higher numbers.
    for (const DrawCase& c : cases)
    {
        SCOPED_TRACE(c.recordName);
        // An ad draw raises its counter but builds no point. It shows up only as _draw_ads 1 in
        // the record of the gem draw that follows.
        Points().AdDraw(c.kind);
        Points().GemDraw(c.kind, c.drawCount, 4);
        const std::string p = c.prefix;
        const bool small = c.gems == 500;
        EXPECT_EQ(Take(), (std::vector<TrackedPoint>{
                              Point(c.recordName, {{p + "_lucky_lv", 4},
                                                   {p + "_draw_500", small ? 1 : 0},
                                                   {p + "_draw_1500", small ? 0 : 1},
                                                   {p + "_draw_ads", 1}}),
                              Point("asset_cost", {{"asset_cost_id", "1006"},
                                                   {"asset_cost_name", "钻石"},
                                                   {"asset_cost_reason", c.reason},
                                                   {"asset_cost_amount", c.gems},
                                                   {"asset_cost_after", Balance(GemsId)}}),
                          }));
    }
}

TEST_F(BuyPointMgrTest, ADrawOfNoKindIsRefusedAndLogged)
{
    testing_support::LogCapture log;
    // A dump of the whole record, so a refused draw that landed in some other kind's counter would
    // show.
    const std::string before = Json(Counters()).dump();
    Points().GemDraw(RewardType::Coin, 11, 1);
    Points().AdDraw(RewardType::Hero);
    EXPECT_EQ(Json(Counters()).dump(), before);
    EXPECT_TRUE(Take().empty());
    // The log names the kind by its number, 1 for Coin and 15 for Hero, so these texts depend on
    // the values of the enum.
    EXPECT_TRUE(log.HasError("BuyPointMgr.GemDraw: reward type 1 is no draw kind"));
    EXPECT_TRUE(log.HasError("BuyPointMgr.AdDraw: reward type 15 is no draw kind"));
}

TEST_F(BuyPointMgrTest, EnteringWithAKeyAndRunningAwayLeavesTheKeyCounterAsItWas)
{
    User().AddReward(DiamondKeyId, 2, true);
    // The key is spent here by the caller; EnterDungeon is told of an entry and reports the
    // balance it finds.
    User().Cost(DiamondKeyId, 1);
    Points().EnterDungeon(110, "Lv 3", false);
    EXPECT_EQ(Counters().diamond_key_cost_num, 1);
    EXPECT_EQ(Counters().diamond_instance_ads, 0);
    // Read once and expected in both the cost point and the run-away point, because RunAwayDungeon
    // does not put the key back into the balance itself.
    const std::int32_t keys = Balance(DiamondKeyId);
    // For this dungeon the cost comes before the entry, the reverse of the traits dungeon. When a
    // key pays, the reason is the dungeon id as text.
    EXPECT_EQ(Take(), (std::vector<TrackedPoint>{
                          Point("asset_cost", {{"asset_cost_id", "1007"},
                                               {"asset_cost_name", Text(20007)},
                                               {"asset_cost_reason", "110"},
                                               {"asset_cost_amount", 1},
                                               {"asset_cost_after", keys}}),
                          Point("enter_dungeon",
                                {{"round_type", Text(60301)}, {"chal_id", "110"}, {"dungeon_name", "Lv 3"}}),
                      }));

    // The key is read before it comes back.
    Points().RunAwayDungeon(110);
    // The run-away takes back the one entry counted above, 1 - 1 = 0.
    EXPECT_EQ(Counters().diamond_key_cost_num, 0);
    EXPECT_EQ(Take(), (std::vector<TrackedPoint>{Point("asset_get", {{"asset_get_id", "1007"},
                                                                     {"asset_get_name", "钥匙"},
                                                                     {"asset_get_reason", "逃跑"},
                                                                     {"asset_get_amount", 1},
                                                                     {"asset_get_after", keys}})}));

    // A run-away with nothing counted does not go below 0.
    Points().RunAwayDungeon(110);
    EXPECT_EQ(Counters().diamond_key_cost_num, 0);
}

TEST_F(BuyPointMgrTest, EnteringByAnAdCountsTheAdAndNamesIt)
{
    Points().EnterDungeon(130, "Lv 1", true);
    // The entry by ad counts in both places, as an entry and as an ad.
    EXPECT_EQ(Counters().relics_key_cost_num, 1);
    EXPECT_EQ(Counters().relics_instance_ads, 1);
    const std::vector<TrackedPoint> points = Take();
    ASSERT_EQ(points.size(), 2u);
    // The cost point is still built with an amount of 1, though the test gave the player no key.
    // Only the reason changes, from the dungeon id to the ad text.
    EXPECT_EQ(points[0], Point("asset_cost", {{"asset_cost_id", "1009"},
                                              {"asset_cost_name", Text(20009)},
                                              {"asset_cost_reason", "广告获得钥匙"},
                                              {"asset_cost_amount", 1},
                                              {"asset_cost_after", Balance(1009)}}));
    EXPECT_EQ(points[1].name, "enter_dungeon");
}

// The player record with the real dungeon kinds, so the traits dungeon is a traits run with
// its reward.
class BuyPointTraitsTest : public BuyPointMgrTest
{
protected:
    // The names the real dungeon kinds use in the registry. SetUp and TearDown both walk this
    // list, so a kind added to one step is covered by the other.
    static constexpr const char* KindNames[] = {"DiamondInstanceChapterInfo", "GoldInstanceChapterInfo",
                                                "RelicsInstanceChapterInfo", "TraitsInstanceChapterInfo"};

    // Frees the names before registering the real kinds, and does both before the player data
    // loads, since the chapters are created during that load.
    void SetUp() override
    {
        for (const char* name : KindNames)
            ChapterInfoRegistry::Unregister(name);
        DungeonKinds::Register();
        BuyPointMgrTest::SetUp();
    }
    // Runs in the reverse order of SetUp: the player data goes while its kinds are still
    // registered. The registry outlives the fixture, so names left in it would reach the tests
    // that run after this one.
    void TearDown() override
    {
        BuyPointMgrTest::TearDown();
        for (const char* name : KindNames)
            ChapterInfoRegistry::Unregister(name);
    }

    // The localised name of the traits run's reward.
    std::string RunRewardName()
    {
        // The cast gives null when chapter 140 is absent or is not a traits run. The fixed text
        // returned then lets the caller stop with a clear failure instead of following a null
        // pointer.
        const auto* traits = dynamic_cast<const TraitsInstanceChapterInfo*>(User().GetChapterInfo(140));
        if (traits == nullptr || !traits->RewardInfo || traits->RewardInfo->Table == nullptr)
            return "no reward";
        return Text(traits->RewardInfo->Table->Name);
    }
};

// The traits entry names the run's reward where the other dungeons name the key: by key as the
// reason (the dungeon id is the name), by ad as the name.
TEST_F(BuyPointTraitsTest, TheTraitsEntryTracksTheEntryFirstAndNamesTheRunsReward)
{
    const std::string reward = RunRewardName();
    ASSERT_NE(reward, "no reward");
    ASSERT_NE(reward, Text(20010)) << "the run's reward is not the key";
    // The keys only give the balance a value to report. Neither entry spends one, so both cost
    // points show the same balance.
    User().AddReward(TraitsKeyId, 3, true);
    Points().EnterDungeon(140, "Floor 9", false);
    EXPECT_EQ(Counters().traits_key_cost_num, 1);
    // Shared by both entries, because paying by key or by ad changes nothing in the enter_dungeon
    // point.
    const Json entered = {{"round_type", Text(60304)}, {"chal_id", "140"}, {"dungeon_name", "Floor 9"}};
    EXPECT_EQ(Take(), (std::vector<TrackedPoint>{
                          Point("enter_dungeon", entered),
                          Point("asset_cost", {{"asset_cost_id", "1010"},
                                               {"asset_cost_name", "140"},
                                               {"asset_cost_reason", reward},
                                               {"asset_cost_amount", 1},
                                               {"asset_cost_after", Balance(TraitsKeyId)}}),
                      }));
    Points().EnterDungeon(140, "Floor 9", true);
    // Compared with the key entry, the reward moves from asset_cost_reason to asset_cost_name, and
    // the ad text takes its place as the reason.
    EXPECT_EQ(Take(), (std::vector<TrackedPoint>{
                          Point("enter_dungeon", entered),
                          Point("asset_cost", {{"asset_cost_id", "1010"},
                                               {"asset_cost_name", reward},
                                               {"asset_cost_reason", "广告获得钥匙"},
                                               {"asset_cost_amount", 1},
                                               {"asset_cost_after", Balance(TraitsKeyId)}}),
                      }));
}

TEST_F(BuyPointMgrTest, AnUnknownDungeonCountsAsTraitsAndLogsTheMissingRow)
{
    testing_support::LogCapture log;
    Points().EnterDungeon(999, "x", false);
    // An id the manager does not know falls through to the traits counters, so the entry is still
    // counted.
    EXPECT_EQ(Counters().traits_key_cost_num, 1);
    EXPECT_TRUE(log.HasError("BuyPointMgr.EnterDungeon: MapTable has no row 999"));
    const std::vector<TrackedPoint> points = Take();
    ASSERT_EQ(points.size(), 2u);
    // The missing row costs only the round_type text, which is empty. Both points are still built,
    // with the entry first as for the traits dungeon.
    EXPECT_EQ(points[0],
              Point("enter_dungeon", {{"round_type", ""}, {"chal_id", "999"}, {"dungeon_name", "x"}}));
}

TEST_F(BuyPointMgrTest, TheEndOfARunTracksItsResult)
{
    // The reward amount is cut to a whole number, not rounded: 12345.9 is expected as 12345.
    Points().DungeonCompleted(120, "Lv 5", 42, 1001, 12345.9);
    Points().DungeonFail(130);
    Points().MainLineFail(1003, "Forest 3");
    // A dungeon failure gets its type and name from the id alone, 130 giving "3" and its text. A
    // main line failure has type "5" and keeps the name passed in.
    EXPECT_EQ(Take(),
              (std::vector<TrackedPoint>{
                  Point("dungeon_completed",
                        {{"copy_type", Text(60302)},
                         {"pass_chal_id", "120"},
                         {"pass_dungeon_name", "Lv 5"},
                         {"duration", 42},
                         {"rewards_get", Json::array({Json({{"item_id", "1001"}, {"change_num", 12345}})})}}),
                  Point("dungeon_fail", {{"fail_dungeon_type", "3"},
                                         {"fail_dungeon_id", "130"},
                                         {"fail_dungeon_name", Text(60303)}}),
                  Point("dungeon_fail", {{"fail_dungeon_type", "5"},
                                         {"fail_dungeon_id", "1003"},
                                         {"fail_dungeon_name", "Forest 3"}}),
              }));
}

TEST_F(BuyPointMgrTest, AssetsGainedAreTrackedForGemsAndKeysWithTheNewBalance)
{
    std::vector<RewardInfo> rewards;
    // Gems, a plain currency and a key, so that the filter in AssetGet has something to leave out:
    // 1001 gets no asset_get point below.
    for (auto [id, count] : {std::pair{GemsId, 300.0}, std::pair{1001, 50.0}, std::pair{1008, 2.0}})
    {
        rewards.emplace_back(id, &Tables());
        rewards.back().SetCount(count);
        // The balance is raised before AssetGet is called, because the point reports the balance
        // as it stands and adds nothing to it.
        User().AddReward(id, count, true);
    }
    Points().AssetGet("礼包", rewards);
    EXPECT_EQ(Take(), (std::vector<TrackedPoint>{
                          Point("asset_get", {{"asset_get_id", "1006"},
                                              {"asset_get_name", Text(20006)},
                                              {"asset_get_reason", "礼包"},
                                              {"asset_get_amount", 300},
                                              {"asset_get_after", Balance(GemsId)}}),
                          Point("asset_get", {{"asset_get_id", "1008"},
                                              {"asset_get_name", Text(20008)},
                                              {"asset_get_reason", "礼包"},
                                              {"asset_get_amount", 2},
                                              {"asset_get_after", Balance(1008)}}),
                      }));

    // The same rewards give a single point here, and this time 1001 is listed too: a finished task
    // names all its rewards, without balances.
    Points().TaskFinish("1201", "main", rewards);
    EXPECT_EQ(
        Take(),
        (std::vector<TrackedPoint>{Point(
            "task_finish",
            {{"task_id", "1201"},
             {"task_type", "main"},
             {"asset_get", Json::array({
                               {{"asset_id", "1006"}, {"asset_name", Text(20006)}, {"change_amount", 300}},
                               {{"asset_id", "1001"}, {"asset_name", Text(20001)}, {"change_amount", 50}},
                               {{"asset_id", "1008"}, {"asset_name", Text(20008)}, {"change_amount", 2}},
                           })}})}));
}

TEST_F(BuyPointMgrTest, ResearchCostsNameOreAndGems)
{
    Points().ResearchCost(1001, 80);
    Points().ResearchSpeedUp(25);
    // Asset names are expected as literal texts here, while the asset_get points above take theirs
    // from the reward's text id.
    EXPECT_EQ(Take(), (std::vector<TrackedPoint>{
                          Point("asset_cost", {{"asset_cost_id", "1001"},
                                               {"asset_cost_name", "矿石"},
                                               {"asset_cost_reason", "研究院-研究"},
                                               {"asset_cost_amount", 80},
                                               {"asset_cost_after", Balance(1001)}}),
                          Point("asset_cost", {{"asset_cost_id", "1006"},
                                               {"asset_cost_name", "钻石"},
                                               {"asset_cost_reason", "研究院-加速"},
                                               {"asset_cost_amount", 25},
                                               {"asset_cost_after", Balance(GemsId)}}),
                      }));
}

TEST_F(BuyPointMgrTest, AnOrderReadsTheHasPaidFlagAsThePurchaseLeftIt)
{
    // Reported before any purchase, so the flag is still false. The same order reported again
    // after OnCostMoney reads true, which shows that the flag follows the player data and not the
    // order id.
    Points().OrderFinish("gem_pack_1");
    User().OnCostMoney("gem_pack_1");
    Points().OrderFinish("gem_pack_1");
    User().OnCostMoney("gem_pack_2");
    Points().OrderFinish("gem_pack_2");
    const auto order = [](const char* id, bool paid)
    {
        // The amount is written as 1.0 because the record holds a floating value; a plain 1 would
        // dump differently and never match.
        return Point("order_finish",
                     {{"OrderId", id}, {"pay_amount", 1.0}, {"is_first_pay", paid}, {"pay_method", "微信"}});
    };
    // Every purchase after the first reads true as well: the flag, not the first purchase.
    EXPECT_EQ(Take(), (std::vector<TrackedPoint>{order("gem_pack_1", false), order("gem_pack_1", true),
                                                 order("gem_pack_2", true)}));
}

TEST_F(BuyPointMgrTest, SignInAndPartnerPanelPoints)
{
    Points().DailySignUp(3, "300钻石");
    // The point is built from the arguments alone; the player has not been given this partner in
    // the test.
    Points().PartnerUnlockedInfo(22011, "P", 2, true);
    EXPECT_EQ(Take(), (std::vector<TrackedPoint>{
                          Point("daily_sign_up", {{"day_num", 3}, {"day_gift", "300钻石"}}),
                          Point("partner_unlocked_info", {{"partner_id", 22011},
                                                          {"partner_name", "P"},
                                                          {"partner_lv", 2},
                                                          {"partner_equipping", true}}),
                      }));
}

TEST_F(BuyPointMgrTest, TrackLeavesNoTrace)
{
    // Saves first, so that the stored text compared at the end reflects the current counters and
    // not an earlier state.
    SaveAll();
    const std::string stored = StoredRecord(GameEnum::NetType::BuyPointMgr);
    const std::string counters = Json(Counters()).dump();
    testing_support::LogCapture log;

    const BuyPointGuideStepFinish record("g", 1, 1);
    // Walks plain numbers instead of named types, so the check does not need changing when a type
    // is added within the range. Each value is tried both without a record and with one.
    for (std::int32_t value = 0; value < 50; ++value)
    {
        BuyPointMgr::Track(static_cast<BuyPointType>(value), nullptr);
        BuyPointMgr::Track(static_cast<BuyPointType>(value), record);
    }
    Points().Track("event", {{"a", 1}});
    Points().TrackFirst("event", {});
    Points().TrackAssetGet("gems", GemsId, 10);
    Points().InitBuyPointEvent();
    Points().GameKeyResetBuyPoint(nullptr);
    // Saves again, since a change made by the calls above would reach the stored record only
    // through a new save.
    SaveAll();

    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Json(Counters()).dump(), counters);
    EXPECT_EQ(StoredRecord(GameEnum::NetType::BuyPointMgr), stored);
    // The calls must not write an event file into the data directory either.
    EXPECT_FALSE(std::filesystem::exists(App().DataDir() / "sdk_events.jsonl"));
}

TEST_F(BuyPointMgrTest, AfterDisposeThePlayerDataReportsNothingHere)
{
    GuideMgr& guide = m_Guide;
    Points().Dispose();
    // The player data reports through this pointer, so it has to be cleared on Dispose or later
    // actions would call into a disposed manager.
    EXPECT_EQ(User().ItemBuyPoints, nullptr);

    // Repeats actions that build points in the tests above while the manager is live.
    // StrengthAllSkill is a strong check, as it builds a point even with nothing to level.
    User().GetHeroInfo(FixedRows::StartHero)->AddExp(100);
    User().EquipRelic(User().AllRelicInfos[0]->RelicItemInfos[0]->Id());
    User().StrengthAllSkill();
    // The guide outlives the manager and may still report steps, so its tracker must remain
    // callable after Dispose and simply build nothing.
    guide.GuideStepTracker("g", 1, 1);
    EXPECT_TRUE(Take().empty());
}

} // namespace
} // namespace platform_test
