/*
 * Turns the fixed-id constants into one flat list of table, id and reader that content can be
 * checked against. Single ids are written out in the initial list, while the id arrays and the run
 * of mining cells are expanded by loops after it. All() builds the list on its first call and
 * hands out the same one from then on. A new single constant is not picked up by itself: it needs
 * an entry here.
 */
#include "tables/FixedRows.h"

#include "core/helpers/ToolsTime.h"

namespace
{

std::vector<FixedRows::Row> MakeRows()
{
    using F = FixedRows;
    // A row is identified by table and id together, since 101 alone occurs in GameInitTable,
    // PassesTable, GiftTable and others. The texts are string_views, so what they point at must
    // outlive the list, as string literals do.
    std::vector<F::Row> rows{
        {"GameInitTable", F::GameInit, "a new player's start settings"},
        {"GameAdsTable", F::HeroScreenAds, "the hero screen's daily ad"},
        {"PassesTable", F::Passes, "the season pass"},
        {"LuckyDrawTable", F::LuckyDraw, "the lucky wheel"},
        {"LuckyLvTable", F::FirstLuckyLv, "the draws' first luck level"},
        {"PlacementTable", F::PlacementNormal, "the normal idle reward"},
        {"PlacementTable", F::PlacementExtra, "the extra idle reward"},
        {"GiftTable", F::MonthlyCardGift, "the monthly card"},
        {"GiftTable", F::FirstPurchaseGift, "the first-purchase gift"},
        {"GiftTable", F::MainTaskPopGift, "the main task's pop-up offer"},
        {"GiftTable", F::FreeGift, "the free gift"},
        {"MainTaskTable", F::PopGiftMainTask, "the main task that opens the pop-up offer"},
        {"RewardTable", F::GemsReward, "the draw cost"},
        {"RewardTable", F::HalfDayCoinReward, "the half-day coins of a gift pack"},
        {"MapTable", F::DiamondDungeon, "the diamond dungeon"},
        {"MapTable", F::GoldDungeon, "the gold dungeon"},
        {"MapTable", F::RelicsDungeon, "the relics dungeon"},
        {"MapTable", F::TraitsDungeon, "the traits dungeon"},
        {"FunctionUnlockTable", F::FlyingChestUnlock, "the flying chest"},
        {"FunctionUnlockTable", F::GiftUnlock, "the gift packs"},
        {"FunctionUnlockTable", F::BlessingUnlock, "the blessings"},
        {"FunctionUnlockTable", F::SignUnlock, "the sign-in"},
        {"FunctionUnlockTable", F::DailyTaskUnlock, "the daily tasks"},
        {"FunctionUnlockTable", F::PlacementUnlock, "the idle rewards"},
        {"FunctionUnlockTable", F::LuckyDrawUnlock, "the lucky wheel"},
        {"FunctionUnlockTable", F::TalentUnlock, "the talents and research"},
        {"FunctionUnlockTable", F::IllustratedBookUnlock, "the illustrated book"},
        {"FunctionUnlockTable", F::RelicUnlock, "the relics"},
        {"FunctionUnlockTable", F::TraitUnlock, "the traits"},
        {"HeroTable", F::StartHero, "a new player's hero"},
        {"AdsLvUpTable", F::FirstAdsLvUp, "the blessings' first total-ad tier"},
        {"LanguagesTable", Tools::DayUnitTextId, "the day unit of durations"},
        {"LanguagesTable", Tools::HourUnitTextId, "the hour unit of durations"},
    };
    // Looping over the array means an id added to the constant is listed without a change here.
    for (const std::int32_t id : F::Blessings)
        rows.push_back({"BlessingTable", id, "the blessing screen"});
    // These are 106 and 108 only; 107 between them is the free gift, listed above with a reader of
    // its own.
    for (const std::int32_t id : F::HalfDayCoinGifts)
        rows.push_back({"GiftTable", id, "the half-day coin packs"});
    // The kinds have consecutive ids, so six of them give 1001 to 1006.
    for (std::int32_t kind = 0; kind < F::CubeKinds; ++kind)
        rows.push_back({"MineRewardTable", F::BlankCube + kind, "the mining board's cells"});
    for (const std::int32_t id : F::EquipmentSlotUnlocks)
        rows.push_back({"FunctionUnlockTable", id, "the equipment slots"});
    for (const std::int32_t id : F::SkillSlotUnlocks)
        rows.push_back({"FunctionUnlockTable", id, "the skill slots"});
    for (const std::int32_t id : F::PartnerSlotUnlocks)
        rows.push_back({"FunctionUnlockTable", id, "the partner slots"});
    for (const std::int32_t id : F::StrengthenedAttributes)
        rows.push_back({"FightAttributionTable", id, "the combat power"});
    rows.push_back(
        {"LanguagesTable", F::FightAttributionUnLockText, "a locked strengthened attribute's unlock text"});
    return rows;
}

} // namespace

const std::vector<FixedRows::Row>& FixedRows::All()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together, so the returned reference keeps naming the same vector.
    static const std::vector<Row> rows = MakeRows();
    return rows;
}
