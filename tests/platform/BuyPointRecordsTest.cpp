/*
 * Pins the outward shape of the BuyPoint record classes, partly while compiling and partly in
 * GoogleTest cases. The static_asserts stop the build when a constructor or the base class of a
 * record changes. The tests then turn records into JSON through Text and compare the whole string,
 * so a changed key, key order, value or JSON type fails. The remaining tests check the names that
 * ToString gives to BuyPointType values, the name map of BuyPointMgr and its object factory. The
 * only state shared between tests is what BuyPointMgr holds statically, and no test relies on
 * another having run first.
 */
#include "core/save/RecordJson.h"
#include "platform/BuyPointMgr.h"
#include "platform/BuyPointType.h"
#include "platform/buypoints/BuyPointAdsPlayInfo.h"
#include "platform/buypoints/BuyPointAssetConst.h"
#include "platform/buypoints/BuyPointAssetGet.h"
#include "platform/buypoints/BuyPointAttributionStrengthenInfo.h"
#include "platform/buypoints/BuyPointBlessUseInfo.h"
#include "platform/buypoints/BuyPointDailySignUp.h"
#include "platform/buypoints/BuyPointDiamondInstanceInfo.h"
#include "platform/buypoints/BuyPointDungeonCompleted.h"
#include "platform/buypoints/BuyPointDungeonFail.h"
#include "platform/buypoints/BuyPointEnterDungeon.h"
#include "platform/buypoints/BuyPointEquipmentBookInfo.h"
#include "platform/buypoints/BuyPointEquipmentDrawInfo.h"
#include "platform/buypoints/BuyPointEquipmentUnlockedInfo.h"
#include "platform/buypoints/BuyPointGoldInstanceInfo.h"
#include "platform/buypoints/BuyPointGuideStepFinish.h"
#include "platform/buypoints/BuyPointLuckyDrawInfo.h"
#include "platform/buypoints/BuyPointMagicBookAccRewards.h"
#include "platform/buypoints/BuyPointMagicBookReward.h"
#include "platform/buypoints/BuyPointMagicBookTask.h"
#include "platform/buypoints/BuyPointMainBattleInfo.h"
#include "platform/buypoints/BuyPointOrderFinish.h"
#include "platform/buypoints/BuyPointOrderInit.h"
#include "platform/buypoints/BuyPointOtherAdsInfo.h"
#include "platform/buypoints/BuyPointPartnerBookInfo.h"
#include "platform/buypoints/BuyPointPartnerDrawInfo.h"
#include "platform/buypoints/BuyPointPartnerSlotUnlockedInfo.h"
#include "platform/buypoints/BuyPointPartnerUnlockedInfo.h"
#include "platform/buypoints/BuyPointPlacementRewardInfo.h"
#include "platform/buypoints/BuyPointRelicsInstanceInfo.h"
#include "platform/buypoints/BuyPointRelicsUnlockedInfo.h"
#include "platform/buypoints/BuyPointRoleOwnedInfo.h"
#include "platform/buypoints/BuyPointSkillBookInfo.h"
#include "platform/buypoints/BuyPointSkillDrawInfo.h"
#include "platform/buypoints/BuyPointSkillSlotUnlcokedInfo.h"
#include "platform/buypoints/BuyPointSkillUnlockedInfo.h"
#include "platform/buypoints/BuyPointTalentCostInfo.h"
#include "platform/buypoints/BuyPointTaskFinish.h"
#include "platform/buypoints/BuyPointTraitsCostInfo.h"
#include "platform/buypoints/BuyPointTraitsInstanceInfo.h"
#include "platform/buypoints/BuyPointUpgradeEquips.h"
#include "platform/buypoints/BuyPointUpgradePets.h"
#include "platform/buypoints/BuyPointUpgradeSkills.h"
#include "platform/buypoints/BuyPointUserData.h"
#include "platform/buypoints/BuyponitAssets.h"
#include "platform/buypoints/BuyponitInstanceAssets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

// The constructors each record class has: both, only the one taking every member, or only the
// one without arguments.
static_assert(std::is_default_constructible_v<BuyPointRoleOwnedInfo>);
// is_constructible_v asks whether a call with these argument types compiles, so implicit
// conversions count: a parameter changed from std::int32_t to double would still pass. The JSON
// comparison further down tells the two apart, because a double holding 1 is printed as 1.0 and an
// integer as 1.
static_assert(std::is_constructible_v<BuyPointRoleOwnedInfo, std::int32_t, std::string, std::int32_t, bool>);
// is_base_of_v is also true for a private base, so this line proves the inheritance but not that a
// pointer to the record converts to a BuyPointRecord pointer.
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointRoleOwnedInfo>);
// The negated form keeps a record from being created without its data. Adding an empty
// constructor, or giving all the parameters default values, breaks the build here, and this line
// then has to change together with the class.
static_assert(!std::is_default_constructible_v<BuyPointSkillUnlockedInfo>);
static_assert(
    std::is_constructible_v<BuyPointSkillUnlockedInfo, std::int32_t, std::string, std::int32_t, bool>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointSkillUnlockedInfo>);
static_assert(!std::is_default_constructible_v<BuyPointSkillSlotUnlcokedInfo>);
// With two arguments this call compiles only if the constructor needs no more than an id and a
// flag. A further parameter without a default value would make it fail.
static_assert(std::is_constructible_v<BuyPointSkillSlotUnlcokedInfo, std::int32_t, bool>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointSkillSlotUnlcokedInfo>);
static_assert(!std::is_default_constructible_v<BuyPointSkillDrawInfo>);
// Four arguments of one type say nothing about which member each one reaches. That order is fixed
// by the table of expected texts below, where the values 1, 2, 3 and 4 must land under their own
// keys.
static_assert(
    std::is_constructible_v<BuyPointSkillDrawInfo, std::int32_t, std::int32_t, std::int32_t, std::int32_t>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointSkillDrawInfo>);
static_assert(!std::is_default_constructible_v<BuyPointEquipmentUnlockedInfo>);
static_assert(
    std::is_constructible_v<BuyPointEquipmentUnlockedInfo, std::int32_t, std::string, std::int32_t, bool>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointEquipmentUnlockedInfo>);
static_assert(!std::is_default_constructible_v<BuyPointEquipmentDrawInfo>);
static_assert(std::is_constructible_v<BuyPointEquipmentDrawInfo, std::int32_t, std::int32_t, std::int32_t,
                                      std::int32_t>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointEquipmentDrawInfo>);
static_assert(!std::is_default_constructible_v<BuyPointPartnerUnlockedInfo>);
static_assert(
    std::is_constructible_v<BuyPointPartnerUnlockedInfo, std::int32_t, std::string, std::int32_t, bool>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointPartnerUnlockedInfo>);
static_assert(!std::is_default_constructible_v<BuyPointPartnerSlotUnlockedInfo>);
static_assert(std::is_constructible_v<BuyPointPartnerSlotUnlockedInfo, std::int32_t, bool>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointPartnerSlotUnlockedInfo>);
static_assert(!std::is_default_constructible_v<BuyPointPartnerDrawInfo>);
static_assert(
    std::is_constructible_v<BuyPointPartnerDrawInfo, std::int32_t, std::int32_t, std::int32_t, std::int32_t>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointPartnerDrawInfo>);
static_assert(!std::is_default_constructible_v<BuyPointRelicsUnlockedInfo>);
static_assert(
    std::is_constructible_v<BuyPointRelicsUnlockedInfo, std::int32_t, std::string, std::int32_t, bool>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointRelicsUnlockedInfo>);
static_assert(!std::is_default_constructible_v<BuyPointTalentCostInfo>);
// Integer parameters would satisfy this check as well, since double converts to them. The table
// below passes 1.5 and 2.5, which would come out as 1 and 2 if the amounts were stored as
// integers.
static_assert(std::is_constructible_v<BuyPointTalentCostInfo, double, double>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointTalentCostInfo>);
static_assert(!std::is_default_constructible_v<BuyPointTraitsCostInfo>);
static_assert(std::is_constructible_v<BuyPointTraitsCostInfo, double, double>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointTraitsCostInfo>);
static_assert(!std::is_default_constructible_v<BuyPointDiamondInstanceInfo>);
static_assert(std::is_constructible_v<BuyPointDiamondInstanceInfo, std::int32_t, std::int32_t, std::int32_t,
                                      std::int32_t>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointDiamondInstanceInfo>);
static_assert(!std::is_default_constructible_v<BuyPointGoldInstanceInfo>);
static_assert(std::is_constructible_v<BuyPointGoldInstanceInfo, std::int32_t, std::int32_t, std::int32_t,
                                      std::int32_t>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointGoldInstanceInfo>);
static_assert(!std::is_default_constructible_v<BuyPointRelicsInstanceInfo>);
static_assert(std::is_constructible_v<BuyPointRelicsInstanceInfo, std::int32_t, std::int32_t, std::int32_t,
                                      std::int32_t>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointRelicsInstanceInfo>);
static_assert(!std::is_default_constructible_v<BuyPointTraitsInstanceInfo>);
static_assert(std::is_constructible_v<BuyPointTraitsInstanceInfo, std::int32_t, std::int32_t, std::int32_t,
                                      std::int32_t>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointTraitsInstanceInfo>);
static_assert(!std::is_default_constructible_v<BuyPointMainBattleInfo>);
// One argument fewer than the instance records above: this record has no count of ads, and its
// second number goes out as main_task_id.
static_assert(std::is_constructible_v<BuyPointMainBattleInfo, std::int32_t, std::int32_t, std::int32_t>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointMainBattleInfo>);
// Both ways of construction are kept here. Callers may start from an empty record or pass all
// eight levels at once, and neither form may be dropped.
static_assert(std::is_default_constructible_v<BuyPointAttributionStrengthenInfo>);
static_assert(
    std::is_constructible_v<BuyPointAttributionStrengthenInfo, std::int32_t, std::int32_t, std::int32_t,
                            std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointAttributionStrengthenInfo>);
static_assert(!std::is_default_constructible_v<BuyPointPlacementRewardInfo>);
static_assert(std::is_constructible_v<BuyPointPlacementRewardInfo, std::int32_t, std::int32_t>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointPlacementRewardInfo>);
// Only construction without arguments is asserted for this record and the three book records
// below. Such a record starts from its member defaults, which the purchase and user test compares
// as text for this class and for BuyPointSkillBookInfo.
static_assert(std::is_default_constructible_v<BuyPointBlessUseInfo>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointBlessUseInfo>);
static_assert(!std::is_default_constructible_v<BuyPointLuckyDrawInfo>);
static_assert(std::is_constructible_v<BuyPointLuckyDrawInfo, std::int32_t, std::int32_t>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointLuckyDrawInfo>);
static_assert(std::is_default_constructible_v<BuyPointEquipmentBookInfo>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointEquipmentBookInfo>);
static_assert(std::is_default_constructible_v<BuyPointSkillBookInfo>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointSkillBookInfo>);
static_assert(std::is_default_constructible_v<BuyPointPartnerBookInfo>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointPartnerBookInfo>);
static_assert(!std::is_default_constructible_v<BuyPointOtherAdsInfo>);
// The second argument must be a number here, while BuyPointAdsPlayInfo takes a string in the same
// place. There is no implicit conversion between std::int32_t and std::string in either direction,
// so these checks do hold the two classes apart.
static_assert(std::is_constructible_v<BuyPointOtherAdsInfo, std::string, std::int32_t>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointOtherAdsInfo>);
static_assert(std::is_default_constructible_v<BuyPointOrderInit>);
// The amount is a double and the flag comes last. BuyPointOrderFinish is built from the same three
// kinds of value but adds a member of its own, as the purchase test shows.
static_assert(std::is_constructible_v<BuyPointOrderInit, std::string, double, bool>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointOrderInit>);
static_assert(std::is_default_constructible_v<BuyPointUpgradeSkills>);
// The new level travels as text in the three upgrade records, unlike the numeric levels of the
// unlocked records. A caller has to format the number before building one.
static_assert(std::is_constructible_v<BuyPointUpgradeSkills, std::string, std::string, std::string>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointUpgradeSkills>);
static_assert(std::is_default_constructible_v<BuyPointUpgradeEquips>);
static_assert(std::is_constructible_v<BuyPointUpgradeEquips, std::string, std::string, std::string>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointUpgradeEquips>);
static_assert(std::is_default_constructible_v<BuyPointUpgradePets>);
// The first argument is a list of integer lists and becomes a nested JSON array under pet_type. An
// empty outer list is written as [], so the key stays present.
static_assert(std::is_constructible_v<BuyPointUpgradePets, std::vector<std::vector<std::int32_t>>,
                                      std::string, std::string, std::string>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointUpgradePets>);
static_assert(std::is_default_constructible_v<BuyPointMagicBookTask>);
// The last argument is a list of BuyponitAssets, each of which becomes a JSON object inside the
// record's array. The element type must therefore be one that RecordJson can turn into JSON too.
static_assert(std::is_constructible_v<BuyPointMagicBookTask, std::string, std::string, std::int32_t,
                                      std::int32_t, std::vector<BuyponitAssets>>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointMagicBookTask>);
static_assert(std::is_default_constructible_v<BuyPointMagicBookReward>);
static_assert(std::is_constructible_v<BuyPointMagicBookReward, std::int32_t, std::vector<BuyponitAssets>>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointMagicBookReward>);
static_assert(std::is_default_constructible_v<BuyPointMagicBookAccRewards>);
static_assert(std::is_constructible_v<BuyPointMagicBookAccRewards, std::string, std::string, std::int32_t,
                                      std::int32_t, std::vector<BuyponitAssets>>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointMagicBookAccRewards>);
static_assert(!std::is_default_constructible_v<BuyPointTaskFinish>);
static_assert(
    std::is_constructible_v<BuyPointTaskFinish, std::string, std::string, std::vector<BuyponitAssets>>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointTaskFinish>);
static_assert(!std::is_default_constructible_v<BuyPointDailySignUp>);
static_assert(std::is_constructible_v<BuyPointDailySignUp, std::int32_t, std::string>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointDailySignUp>);
static_assert(!std::is_default_constructible_v<BuyPointGuideStepFinish>);
static_assert(std::is_constructible_v<BuyPointGuideStepFinish, std::string, std::int32_t, std::int32_t>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointGuideStepFinish>);
static_assert(std::is_default_constructible_v<BuyPointAssetGet>);
// BuyPointAssetGet and BuyPointAssetConst take identical argument lists, so using one in place of
// the other compiles without a word. Only the keys differ, asset_get_ against asset_cost_, and the
// table below compares them in full.
static_assert(std::is_constructible_v<BuyPointAssetGet, std::string, std::string, std::string, std::int32_t,
                                      std::int32_t>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointAssetGet>);
static_assert(std::is_default_constructible_v<BuyPointAssetConst>);
static_assert(std::is_constructible_v<BuyPointAssetConst, std::string, std::string, std::string, std::int32_t,
                                      std::int32_t>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointAssetConst>);
static_assert(!std::is_default_constructible_v<BuyPointEnterDungeon>);
// Entering and failing a dungeon take the same three strings but write them under different keys,
// for example dungeon_name against fail_dungeon_name.
static_assert(std::is_constructible_v<BuyPointEnterDungeon, std::string, std::string, std::string>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointEnterDungeon>);
static_assert(!std::is_default_constructible_v<BuyPointDungeonCompleted>);
// The rewards are BuyponitInstanceAssets, which carry an id and a number, and not the
// BuyponitAssets of the task records, which carry a name as well. The two lists do not convert
// into each other.
static_assert(std::is_constructible_v<BuyPointDungeonCompleted, std::string, std::string, std::string,
                                      std::int32_t, std::vector<BuyponitInstanceAssets>>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointDungeonCompleted>);
static_assert(!std::is_default_constructible_v<BuyPointDungeonFail>);
static_assert(std::is_constructible_v<BuyPointDungeonFail, std::string, std::string, std::string>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointDungeonFail>);
static_assert(!std::is_default_constructible_v<BuyPointAdsPlayInfo>);
static_assert(std::is_constructible_v<BuyPointAdsPlayInfo, std::string, std::string>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointAdsPlayInfo>);
// No argument list is asserted for this class or for BuyPointUserData. The purchase and user test
// constructs both, so an incompatible constructor still shows up as a compile error there.
static_assert(!std::is_default_constructible_v<BuyPointOrderFinish>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointOrderFinish>);
static_assert(!std::is_default_constructible_v<BuyPointUserData>);
static_assert(std::is_base_of_v<BuyPointRecord, BuyPointUserData>);
// The two asset types are parts of a record, not records themselves, which is why no base class is
// asserted for them. They can be built empty or filled in one call.
static_assert(std::is_default_constructible_v<BuyponitAssets>);
static_assert(std::is_constructible_v<BuyponitAssets, std::string, std::string, std::int32_t>);
static_assert(std::is_default_constructible_v<BuyponitInstanceAssets>);
static_assert(std::is_constructible_v<BuyponitInstanceAssets, std::string, std::int32_t>);

// T is deduced from the static type of the argument, so a record has to be passed as its concrete
// class; through a reference to BuyPointRecord the base type would be converted instead. dump()
// without arguments writes one line with no spaces, and the expected strings are written in that
// form.
template <class T> std::string Text(const T& record)
{
    return LumoFrameWork::RecordJson::ToJson(record).dump();
}

// One row of the table below. It is an aggregate filled by position, so the order of the three
// fields must match the braces of each row.
struct RecordCase
{
    // Printed only when a comparison fails, to show which record is wrong.
    const char* name;
    // Owns its characters because the record it was made from is a temporary that is gone once the
    // row has been built.
    std::string text;
    // Points to a string literal, which lives as long as the program. Comparing it with text
    // compares characters, because the other side is a std::string; two char pointers would be
    // compared by address.
    const char* expected;
};

// Each constructor fills the members in their order, under their names.
TEST(BuyPointRecordsTest, EveryFullConstructorFillsTheMembersInTheirOrder)
{
    // Each number or string argument encodes its own position, so a swapped pair becomes visible.
    // BuyPointGuideStepFinish("v1", 2, 3) must give guide_name v1, guide_steps 2 and
    // total_guide_steps 3; if the last two were crossed, the text would hold 3 and 2. Doubles add
    // .5 to the position, flags are true, and {} stands for an empty list that must appear as [].
    // Neighbouring literals are joined by the compiler, so a key split over two lines is still one
    // key.
    const std::vector<RecordCase> cases = {
        {"BuyPointRoleOwnedInfo", Text(BuyPointRoleOwnedInfo(1, "v2", 3, true)),
         "{\"role_id\":1,\"role_name\":\"v2\",\"role_lv\":3,\"role_equipping\":true}"},
        {"BuyPointSkillUnlockedInfo", Text(BuyPointSkillUnlockedInfo(1, "v2", 3, true)),
         "{\"skill_id\":1,\"skill_name\":\"v2\",\"skill_lv\":3,\"skill_equipping\":true}"},
        {"BuyPointSkillSlotUnlcokedInfo", Text(BuyPointSkillSlotUnlcokedInfo(1, true)),
         "{\"skill_slot_id\":1,\"skill_slot_equipping\":true}"},
        {"BuyPointSkillDrawInfo", Text(BuyPointSkillDrawInfo(1, 2, 3, 4)),
         "{\"skill_lucky_lv\":1,\"skill_draw_500\":2,\"skill_draw_1500\":3,\"skill_draw_ads\":4}"},
        {"BuyPointEquipmentUnlockedInfo", Text(BuyPointEquipmentUnlockedInfo(1, "v2", 3, true)),
         "{\"equipment_id\":1,\"equipment_name\":\"v2\",\"equipment_lv\":3,\"equipment_equipping\":true}"},
        {"BuyPointEquipmentDrawInfo", Text(BuyPointEquipmentDrawInfo(1, 2, 3, 4)),
         "{\"equipment_lucky_lv\":1,\"equipment_draw_500\":2,\"equipment_draw_1500\":3,\"equipment_draw_"
         "ads\":4}"},
        {"BuyPointPartnerUnlockedInfo", Text(BuyPointPartnerUnlockedInfo(1, "v2", 3, true)),
         "{\"partner_id\":1,\"partner_name\":\"v2\",\"partner_lv\":3,\"partner_equipping\":true}"},
        {"BuyPointPartnerSlotUnlockedInfo", Text(BuyPointPartnerSlotUnlockedInfo(1, true)),
         "{\"partner_slot_id\":1,\"partner_slot_equipping\":true}"},
        {"BuyPointPartnerDrawInfo", Text(BuyPointPartnerDrawInfo(1, 2, 3, 4)),
         "{\"partner_lucky_lv\":1,\"partner_draw_500\":2,\"partner_draw_1500\":3,\"partner_draw_ads\":4}"},
        {"BuyPointRelicsUnlockedInfo", Text(BuyPointRelicsUnlockedInfo(1, "v2", 3, true)),
         "{\"relics_id\":1,\"relics_name\":\"v2\",\"relics_lv\":3,\"relics_equipping\":true}"},
        {"BuyPointTalentCostInfo", Text(BuyPointTalentCostInfo(1.5, 2.5)),
         "{\"talent_get_num\":1.5,\"talent_cost_num\":2.5}"},
        {"BuyPointTraitsCostInfo", Text(BuyPointTraitsCostInfo(1.5, 2.5)),
         "{\"traits_get_num\":1.5,\"traits_cost_num\":2.5}"},
        {"BuyPointDiamondInstanceInfo", Text(BuyPointDiamondInstanceInfo(1, 2, 3, 4)),
         "{\"diamond_max_lv\":1,\"diamond_key_cost_num\":2,\"diamond_first_fail_lv\":3,\"diamond_instance_"
         "ads\":4}"},
        {"BuyPointGoldInstanceInfo", Text(BuyPointGoldInstanceInfo(1, 2, 3, 4)),
         "{\"gold_max_lv\":1,\"gold_key_cost_num\":2,\"gold_first_fail_lv\":3,\"gold_instance_ads\":4}"},
        {"BuyPointRelicsInstanceInfo", Text(BuyPointRelicsInstanceInfo(1, 2, 3, 4)),
         "{\"relics_max_lv\":1,\"relics_key_cost_num\":2,\"relics_first_fail_lv\":3,\"relics_instance_ads\":"
         "4}"},
        {"BuyPointTraitsInstanceInfo", Text(BuyPointTraitsInstanceInfo(1, 2, 3, 4)),
         "{\"traits_max_lv\":1,\"traits_key_cost_num\":2,\"traits_first_fail_lv\":3,\"traits_instance_ads\":"
         "4}"},
        {"BuyPointMainBattleInfo", Text(BuyPointMainBattleInfo(1, 2, 3)),
         "{\"main_max_lv\":1,\"main_task_id\":2,\"first_fail_lv\":3}"},
        {"BuyPointAttributionStrengthenInfo", Text(BuyPointAttributionStrengthenInfo(1, 2, 3, 4, 5, 6, 7, 8)),
         "{\"max_atk_lv\":1,\"max_hp_lv\":2,\"max_hpr_lv\":3,\"max_atk_speed_lv\":4,\"max_critical_lv\":5,"
         "\"max_critical_damage_lv\":6,\"max_double_hit_lv\":7,\"max_triple_hit_lv\":8}"},
        {"BuyPointPlacementRewardInfo", Text(BuyPointPlacementRewardInfo(1, 2)),
         "{\"free_reward_num\":1,\"ads_reward_num\":2}"},
        {"BuyPointLuckyDrawInfo", Text(BuyPointLuckyDrawInfo(1, 2)),
         "{\"free_draw_num\":1,\"ads_draw_num\":2}"},
        {"BuyPointOtherAdsInfo", Text(BuyPointOtherAdsInfo("v1", 2)),
         "{\"ads_page\":\"v1\",\"ads_status\":2}"},
        {"BuyPointOrderInit", Text(BuyPointOrderInit("v1", 2.5, true)),
         "{\"OrderId\":\"v1\",\"pay_amount\":2.5,\"is_first_pay\":true}"},
        {"BuyPointUpgradeSkills", Text(BuyPointUpgradeSkills("v1", "v2", "v3")),
         "{\"skill_id\":\"v1\",\"skill_name\":\"v2\",\"skill_new_level\":\"v3\"}"},
        {"BuyPointUpgradeEquips", Text(BuyPointUpgradeEquips("v1", "v2", "v3")),
         "{\"upgrade_equip_id\":\"v1\",\"upgrade_equip_name\":\"v2\",\"equip_new_level\":\"v3\"}"},
        {"BuyPointUpgradePets", Text(BuyPointUpgradePets({}, "v2", "v3", "v4")),
         "{\"pet_type\":[],\"pet_id\":\"v2\",\"pet_name\":\"v3\",\"pet_new_level\":\"v4\"}"},
        {"BuyPointMagicBookTask", Text(BuyPointMagicBookTask("v1", "v2", 3, 4, {})),
         "{\"single_task_id\":\"v1\",\"single_task_name\":\"v2\",\"single_task_day\":3,\"task_all_amount\":4,"
         "\"single_asset_get\":[]}"},
        {"BuyPointMagicBookReward", Text(BuyPointMagicBookReward(1, {})),
         "{\"award_index\":1,\"receive_get_num\":[]}"},
        {"BuyPointMagicBookAccRewards", Text(BuyPointMagicBookAccRewards("v1", "v2", 3, 4, {})),
         "{\"task_id_all\":\"v1\",\"task_name_all\":\"v2\",\"task_day_all\":3,\"task_all_progress\":4,"
         "\"asset_get_all\":[]}"},
        {"BuyPointTaskFinish", Text(BuyPointTaskFinish("v1", "v2", {})),
         "{\"task_id\":\"v1\",\"task_type\":\"v2\",\"asset_get\":[]}"},
        {"BuyPointDailySignUp", Text(BuyPointDailySignUp(1, "v2")), "{\"day_num\":1,\"day_gift\":\"v2\"}"},
        {"BuyPointGuideStepFinish", Text(BuyPointGuideStepFinish("v1", 2, 3)),
         "{\"guide_name\":\"v1\",\"guide_steps\":2,\"total_guide_steps\":3}"},
        {"BuyPointAssetGet", Text(BuyPointAssetGet("v1", "v2", "v3", 4, 5)),
         "{\"asset_get_id\":\"v1\",\"asset_get_name\":\"v2\",\"asset_get_reason\":\"v3\",\"asset_get_"
         "amount\":4,\"asset_get_after\":5}"},
        {"BuyPointAssetConst", Text(BuyPointAssetConst("v1", "v2", "v3", 4, 5)),
         "{\"asset_cost_id\":\"v1\",\"asset_cost_name\":\"v2\",\"asset_cost_reason\":\"v3\",\"asset_cost_"
         "amount\":4,\"asset_cost_after\":5}"},
        {"BuyPointEnterDungeon", Text(BuyPointEnterDungeon("v1", "v2", "v3")),
         "{\"round_type\":\"v1\",\"chal_id\":\"v2\",\"dungeon_name\":\"v3\"}"},
        {"BuyPointDungeonCompleted", Text(BuyPointDungeonCompleted("v1", "v2", "v3", 4, {})),
         "{\"copy_type\":\"v1\",\"pass_chal_id\":\"v2\",\"pass_dungeon_name\":\"v3\",\"duration\":4,"
         "\"rewards_get\":[]}"},
        {"BuyPointDungeonFail", Text(BuyPointDungeonFail("v1", "v2", "v3")),
         "{\"fail_dungeon_type\":\"v1\",\"fail_dungeon_id\":\"v2\",\"fail_dungeon_name\":\"v3\"}"},
        {"BuyPointAdsPlayInfo", Text(BuyPointAdsPlayInfo("v1", "v2")),
         "{\"ads_page\":\"v1\",\"ads_status\":\"v2\"}"},
        {"BuyponitAssets", Text(BuyponitAssets("v1", "v2", 3)),
         "{\"asset_id\":\"v1\",\"asset_name\":\"v2\",\"change_amount\":3}"},
        {"BuyponitInstanceAssets", Text(BuyponitInstanceAssets("v1", 2)),
         "{\"item_id\":\"v1\",\"change_num\":2}"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so a single run reports all the records that
    // differ.
    for (const RecordCase& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.name;
}

// Covers the records that fill members on their own, beyond what the caller passes in.
TEST(BuyPointRecordsTest, ThePurchaseAndUserRecordsSetTheirFixedMembers)
{
    // The amount is passed as the integer 1 and printed as 1.0, which shows that it is held as a
    // double. pay_method has no argument and comes from the class. Its characters are expected
    // unescaped, so this source and the class must be compiled with the same character encoding.
    EXPECT_EQ(Text(BuyPointOrderFinish("gems_1", 1, true)),
              R"({"OrderId":"gems_1","pay_amount":1.0,"is_first_pay":true,"pay_method":"微信"})");
    // The single argument is the login time, which must come back unchanged as the number under
    // last_login. The scene and channel are set by the constructor.
    const BuyPointUserData user(1767225600);
    EXPECT_EQ(user.scene, "101");
    EXPECT_EQ(user.channel, BuyPointMgr::channel);
    // The expected text is put together around BuyPointMgr::channel, so a different channel needs
    // no edit here. The channel is inserted as it stands, which matches only while it has no
    // character that JSON escapes, such as a quote or a backslash. The std::string conversion is
    // what makes + join the pieces.
    EXPECT_EQ(Text(user), R"({"scene":"101","channel":")" + std::string(BuyPointMgr::channel) +
                              R"(","last_login":1767225600})");
    // The records without arguments start at their defaults.
    EXPECT_EQ(Text(BuyPointBlessUseInfo()),
              R"({"gold_bless_num":0,"atk_bless_num":0,"cd_bless_num":0,"bless_ads":0})");
    // A default string is written as "" and a default number as 0; the keys are neither left out
    // nor set to null.
    EXPECT_EQ(Text(BuyPointSkillBookInfo()), R"({"max_skill_name":"","max_skill_lv":0})");
}

TEST(BuyPointRecordsTest, TheTwoAdsStatusesKeepTheirTypes)
{
    // Both classes write the keys ads_page and ads_status, so whoever reads the JSON can tell them
    // apart only by the value: 2 is a number in the first and "2" a string in the second. Giving
    // both the same type would change what one of them sends.
    EXPECT_EQ(Text(BuyPointOtherAdsInfo("shop", 2)), R"({"ads_page":"shop","ads_status":2})");
    EXPECT_EQ(Text(BuyPointAdsPlayInfo("shop", "2")), R"({"ads_page":"shop","ads_status":"2"})");
}

TEST(BuyPointRecordsTest, TheEventNamesRunFromOneToFortyAndOtherValuesAreNumbers)
{
    // Samples on both sides of the named range. 1 and 40 are its ends and have names, while 0 and
    // 41 lie just outside and come back as their decimal digits. -3 gives "-3", so the fallback
    // keeps the sign. The names in between catch an enumerator that has been inserted or moved,
    // since that would shift the values after it.
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, "0"},
        {1, "role_owned_info"},
        {3, "skill_slot_unlocked_info"},
        {11, "talent_cost_info"},
        {24, "order_init"},
        {25, "order_finish"},
        {34, "guide_step_finish"},
        {36, "asset_cost"},
        {39, "dungeon_fail"},
        {40, "ads_play_info"},
        {41, "41"},
        {49, "49"},
        {-3, "-3"},
    };
    for (const auto& [value, name] : cases)
        EXPECT_EQ(ToString(static_cast<BuyPointType>(value)), name) << value;

    // A set drops repeated names, so its final size shows whether two values share one.
    std::set<std::string> names;
    // The upper bound is inclusive because 40 is the last value with a name.
    for (std::int32_t value = 1; value <= 40; ++value)
    {
        const std::string name = ToString(static_cast<BuyPointType>(value));
        // A value without a name falls back to its digits, as 41 gives "41", so a leading digit
        // means the name is missing. The cast to unsigned char is required because std::isdigit
        // has undefined behaviour for negative char values.
        EXPECT_FALSE(name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) << value;
        names.insert(name);
    }
    // If two values had the same name, the set would hold 39 entries and this line would fail even
    // though each name passed the check above.
    EXPECT_EQ(names.size(), 40u);
}

TEST(BuyPointRecordsTest, TheNameMapHoldsFiftyEntriesBuiltOnce)
{
    // The map is read only after a manager has been constructed. The test does not say what
    // BuyPointType2StrDic returns before that.
    const BuyPointMgr first;
    const auto* dic = BuyPointMgr::BuyPointType2StrDic();
    // ASSERT_NE leaves the test at once, because the following lines dereference the pointer.
    ASSERT_NE(dic, nullptr);
    EXPECT_EQ(dic->size(), 50u);
    // Together with the size of 50, finding the keys 0 to 49 proves that the map holds exactly
    // these. at() throws on a missing key, which fails the test instead of adding an entry. Each
    // stored name must equal the result of ToString, so the two sources of names cannot drift
    // apart.
    for (std::int32_t key = 0; key < 50; ++key)
        EXPECT_EQ(dic->at(static_cast<BuyPointType>(key)), ToString(static_cast<BuyPointType>(key)));
    // Unnamed values have entries as well: 0 and 41 to 49 make ten, which with the 40 named ones
    // gives 50.
    EXPECT_EQ(dic->at(static_cast<BuyPointType>(0)), "0");
    EXPECT_EQ(dic->at(BuyPointType::upgrade_pets), "upgrade_pets");
    EXPECT_EQ(dic->at(static_cast<BuyPointType>(45)), "45");

    // Constructing another manager must not replace the map. Comparing addresses rather than
    // contents shows this, since a rebuilt map with equal entries would sit elsewhere while the
    // first still exists, and pointers already handed out would no longer refer to the current
    // one.
    const BuyPointMgr second;
    EXPECT_EQ(BuyPointMgr::BuyPointType2StrDic(), dic);
}

TEST(BuyPointRecordsTest, OnlyTheRoleTypeMakesAnObject)
{
    // Runs over the same 50 keys as the name map, so unnamed values such as 0 and 45 are tried as
    // well and must give null like the other named types.
    for (std::int32_t key = 0; key < 50; ++key)
    {
        const auto type = static_cast<BuyPointType>(key);
        // made owns the object and releases it at the end of each pass, so the role pointer taken
        // from it below must not be kept longer.
        const auto made = BuyPointMgr::CreateObjectFromType(type);
        // A caller of CreateObjectFromType has to be ready for null, the result for 49 of the 50
        // keys. Supporting another type in the factory means changing this condition too.
        if (type != BuyPointType::role_owned_info)
        {
            EXPECT_EQ(made, nullptr) << key;
            continue;
        }
        // The cast checks the real class of the object and gives null for another class or an
        // empty pointer. It is also needed so that Text sees BuyPointRoleOwnedInfo and writes the
        // role members.
        const auto* role = dynamic_cast<const BuyPointRoleOwnedInfo*>(made.get());
        // Stops the test before role is dereferenced in the next line.
        ASSERT_NE(role, nullptr);
        // The factory receives no data, so the object must equal an empty record: zeros, an empty
        // name and false. The caller fills in the members afterwards if it needs real values.
        EXPECT_EQ(Text(*role), R"({"role_id":0,"role_name":"","role_lv":0,"role_equipping":false})");
    }
}

} // namespace
