/*
 * Loads player records with one bad value in each and checks that the loader repairs it without
 * losing the original text. The parameterized test writes a record, loads it, looks for the faulty
 * member in the log and for the untouched text under a second key, runs the case's own check, then
 * saves and compares both texts again. Two plain tests cover a good record, which leaves no second
 * copy, and a daily counter whose restart depends on a table row. Records must be stored before
 * Load runs, so the fixture does not load on set-up.
 */
#include "PlayerFixture.h"

#include "player/EquipBaseSlotInfo.h"
#include "player/EquipmentInfo.h"
#include "player/EquipmentSlotInfo.h"
#include "player/SkillInfo.h"
#include "player/HeroInfo.h"
#include "player/records/NetNormalAttribution.h"
#include "support/LogCapture.h"
#include "tables/FixedRows.h"
#include "tables/rows/GameAdsTable.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace player_test
{
namespace
{

using NetType = GameEnum::NetType;
using testing_support::LogCapture;

// Content rows the cases use: two weapons (attribute 102), the start hero (level-up cost 20).
constexpr std::int32_t Weapon1 = 41111;
constexpr std::int32_t Weapon2 = 41112;

class StoredRecordCheckTest : public PlayerFixture
{
protected:
    bool LoadOnSetUp() const override { return false; }
    bool UsesExtraManagers() const override { return false; }

    // The text as read is kept under the manager's own storage key with this suffix, so a later
    // save to the plain key cannot overwrite it.
    std::string BackupKey() { return GameHelper::GetGetUrl(NetType::UserMgr) + ".unreadable"; }
};

struct BadRecordCase
{
    // Also the suffix of the generated test name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    // The members of the stored record (not a first login); the record is "{" + members + "}".
    std::string members;
    // The member named in the log.
    const char* member;
    // Runs between the load and the save. An ASSERT in it returns from this function only, so the
    // saving checks still follow.
    std::function<void(UserMgr&)> check;

    // GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes
    // of the struct.
    friend void PrintTo(const BadRecordCase& c, std::ostream* out) { *out << c.name; }
};

class StoredRecordCheckCaseTest : public StoredRecordCheckTest,
                                  public testing::WithParamInterface<BadRecordCase>
{
};

TEST_P(StoredRecordCheckCaseTest, IsLoggedKeptAsideAndReadAsItsSafeValue)
{
    // The NegativeGems case, for example, stores {"IsFirstLogin":false,"Gems":-5.0}.
    const std::string stored = R"({"IsFirstLogin":false,)" + GetParam().members + "}";
    StoreRecord(NetType::UserMgr, stored);
    // The capture has to exist before Load, since the errors are logged during loading.
    LogCapture log;
    Load();
    ASSERT_NE(m_User, nullptr);
    ASSERT_TRUE(User().Inited());
    EXPECT_TRUE(log.HasError("member " + std::string(GetParam().member))) << GetParam().member;
    // The whole text is compared, not just the bad member, so the copy has to be the exact string
    // that was stored.
    EXPECT_EQ(Settings().GetString(BackupKey()), stored)
        << "the text read is kept before a value is replaced";
    GetParam().check(User());

    // The safe values are what is saved; the text read stays aside.
    User().SaveNetData();
    EXPECT_NE(StoredRecord(NetType::UserMgr), stored);
    EXPECT_EQ(Settings().GetString(BackupKey()), stored);
}

// Builds a JSON array of unlocked slots with ids from 0. Slots(2) gives
// [{"Id":0,"IsUnLock":true},{"Id":1,"IsUnLock":true}], and Slots(0) gives an empty array.
std::string Slots(int count)
{
    std::string text = "[";
    for (int id = 0; id < count; ++id)
        text += (id > 0 ? "," : "") + std::string(R"({"Id":)") + std::to_string(id) + R"(,"IsUnLock":true})";
    return text + "]";
}

// Writes SlotCount zeros and then 5.0, so the array is exactly one entry too long. Each zero
// brings its own comma, which leaves the 5.0 to close the list.
std::string FactorsPastTheSlots()
{
    std::string factors = "[";
    for (std::size_t i = 0; i < NetNormalAttribution::SlotCount; ++i)
        factors += "0,";
    return R"("NormalAttributionInfos":[{"Factors":)" + factors + R"(5.0],"AttType":201}])";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredRecordCheckCaseTest,
    testing::Values(
        BadRecordCase{"NegativeCopies",
                      R"("Equipments":[{"Id":41111,"Level":1,"CurCount":-5,"IsUnlock":true}])",
                      "Equipments[0].CurCount",
                      [](UserMgr& user)
                      {
                          EquipmentInfo* item = user.GetEquipmentInfo(Weapon1);
                          ASSERT_NE(item, nullptr);
                          // The -5 is read as 0, so the gift below ends at 0 + 1 = 1. Had the
                          // stored value survived, the sum would be -4.
                          EXPECT_EQ(item->CurCount(), 0);
                          user.AddEquipment(Weapon1, 1, true);
                          EXPECT_EQ(item->CurCount(), 1) << "a gift adds its copies, nothing more";
                          EXPECT_EQ(item->Lv(), 1);
                      }},
        BadRecordCase{"LevelBelowOne", R"("Skills":[{"Id":31001,"Level":-3,"CurCount":0,"IsUnlock":true}])",
                      "Skills[0].Level",
                      [](UserMgr& user)
                      {
                          ASSERT_NE(user.GetSkillInfo(31001), nullptr);
                          EXPECT_EQ(user.GetSkillInfo(31001)->Lv(), 1);
                      }},
        BadRecordCase{
            "TwoItemsEquippedInOneSlot",
            R"("EquipmentSlots":[{"Id":0,"IsUnLock":true,"EquipInfoId":41111}],)"
            R"("Equipments":[{"Id":41111,"Level":1,"CurCount":0,"IsEquipped":true,"EquippedSlotId":0,"IsUnlock":true},)"
            R"({"Id":41112,"Level":1,"CurCount":0,"IsEquipped":true,"EquippedSlotId":0,"IsUnlock":true}])",
            "Equipments[1].IsEquipped",
            [](UserMgr& user)
            {
                EquipmentInfo* held = user.GetEquipmentInfo(Weapon1);
                EquipmentInfo* other = user.GetEquipmentInfo(Weapon2);
                ASSERT_NE(held, nullptr);
                ASSERT_NE(other, nullptr);
                // Slot 0 names 41111, so that item keeps its flag. 41112, the second entry, claims
                // the same slot and loses it, which is why the log names Equipments[1].
                EXPECT_TRUE(held->IsEquiped());
                EXPECT_FALSE(other->IsEquiped());
                EXPECT_EQ(other->EquippedFactor(), 0.0) << "only the item in the slot counts";
            }},
        BadRecordCase{
            "ASlotHoldsAnItemThatSaysItIsNotEquipped",
            R"("EquipmentSlots":[{"Id":0,"IsUnLock":true},{"Id":1,"IsUnLock":true,"EquipInfoId":41112}],)"
            R"("Equipments":[{"Id":41112,"Level":1,"CurCount":0,"IsUnlock":true}])",
            "Equipments[0].IsEquipped",
            [](UserMgr& user)
            {
                EquipmentInfo* item = user.GetEquipmentInfo(Weapon2);
                ASSERT_NE(item, nullptr);
                // Here the slot decides as well: slot 1 names 41112, so the item becomes equipped
                // there although its own entry never says so.
                EXPECT_TRUE(item->IsEquiped());
                EXPECT_EQ(item->EquipSlotSlotId(), 1);
                EXPECT_EQ(user.AllEquipmentSlotInfos.size(), 3u) << "the missing slot is added";
            }},
        BadRecordCase{"MoreSkillSlotsThanThereAre", R"("SkillSlots":)" + Slots(9), "SkillSlots[6].Id",
                      [](UserMgr& user)
                      {
                          // Nine slots with ids 0 to 8 are stored and the first six stay, so the
                          // first one reported is index 6. The ASSERT also keeps the indexing
                          // below within range.
                          ASSERT_EQ(user.AllSkillSlotInfos.size(), 6u);
                          for (std::size_t i = 0; i < 6; ++i)
                              EXPECT_EQ(user.AllSkillSlotInfos[i]->Id(), static_cast<std::int32_t>(i));
                      }},
        BadRecordCase{"FactorsPastTheLastSlot", FactorsPastTheSlots(), "NormalAttributionInfos[0].Factors",
                      [](UserMgr& user)
                      {
                          for (const NetNormalAttribution& record :
                               user.GetNetUserInfo()->NormalAttributionInfos)
                          {
                              EXPECT_EQ(record.Factors.size(), NetNormalAttribution::SlotCount);
                              // The sum of every slot: the 5 past the slots is in none of them.
                              EXPECT_LT(record.Factor(GameEnum::OtherSystemFactor::None, 1), 5.0);
                          }
                      }},
        BadRecordCase{
            "AHeroBelowLevelOne",
            R"("Gems":0.0,"Heros":[{"Id":11001,"Level":0,"CurExp":15,"IsBattle":true,"IsUnlock":true}])",
            "Heros[0].Level",
            [](UserMgr& user)
            {
                ASSERT_NE(user.GetHeroInfo(11001), nullptr);
                // Level 0 is raised to 1. The record starts with no gems, so any reward paid for
                // that step would show in the next check.
                EXPECT_EQ(user.GetHeroInfo(11001)->Lv(), 1);
                EXPECT_EQ(user.Gems(), 0.0) << "no level reward is paid at load";
            }},
        BadRecordCase{"NegativeGems", R"("Gems":-5.0)", "Gems",
                      [](UserMgr& user) { EXPECT_EQ(user.Gems(), 0.0); }},
        BadRecordCase{"GemsPastTheirRange", R"("Gems":1e308)", "Gems",
                      [](UserMgr& user)
                      {
                          // 1e308 is still a finite double, but adding as much again would pass
                          // the limit of about 1.8e308 and give infinity. From 1e300, one more
                          // reward of 1e300 reaches only 2e300.
                          EXPECT_EQ(user.Gems(), 1e300);
                          user.AddReward(1006, 1e300, true);
                          EXPECT_TRUE(std::isfinite(user.Gems()));
                      }},
        BadRecordCase{"AnotherPlayersRecord", R"("Guid":"another-player","Coins":7.0)", "Guid",
                      [](UserMgr& user)
                      {
                          // Only the id is replaced with the fixture's own. The rest of the
                          // record, such as the 7 coins, is kept.
                          EXPECT_EQ(user.Guid(), std::optional<std::string>(PlayerFixture::PlayerGuid));
                          EXPECT_EQ(user.Coin(), 7.0);
                      }}),
    [](const testing::TestParamInfo<BadRecordCase>& info) { return std::string(info.param.name); });

TEST_F(StoredRecordCheckTest, AGoodRecordIsNotKeptAside)
{
    // All three equipment slots are in the text, so the load has none to add and no reason to
    // report one.
    StoreRecord(NetType::UserMgr, std::string(R"({"IsFirstLogin":false,"Gems":3.0,"Guid":")") + PlayerGuid +
                                      R"(","EquipmentSlots":)" + Slots(3) + "}");
    LogCapture log;
    Load();
    ASSERT_TRUE(User().Inited());
    EXPECT_FALSE(Settings().HasKey(BackupKey()));
    EXPECT_FALSE(log.HasError("NetUserInfo"));
    EXPECT_EQ(User().Gems(), 3.0);
}

TEST_F(StoredRecordCheckTest, TheHeroScreenAdsRestartOnANewDayOnlyWhenTheirRowSaysSo)
{
    Load();
    ASSERT_NE(User().HeroSystemGameAdsTable, nullptr);
    // The row is edited in place and written again after a restart, so this pointer relies on the
    // tables outliving the restarted managers.
    auto* row = const_cast<GameAdsTable*>(User().HeroSystemGameAdsTable);
    row->ZeroReset = false;
    User().HeroSystemUseTodayAd();
    ASSERT_EQ(User().GetNetUserInfo()->HeroSystemTodayUseAd, 1);

    // A new day while running, then a new day at load.
    App().Clock().SetUtcSeconds(App().Clock().UtcSeconds() + 86400);
    // The clock is moved one day (86400 seconds) before the event goes out, so handlers that read
    // the time already see the new day.
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    EXPECT_EQ(User().GetNetUserInfo()->HeroSystemTodayUseAd, 1);
    App().Clock().SetUtcSeconds(App().Clock().UtcSeconds() + 86400);
    Restart();
    // The 1 must come from the stored record here, so this also shows that the counter survives a
    // restart.
    EXPECT_EQ(User().GetNetUserInfo()->HeroSystemTodayUseAd, 1);

    // The same step with the flag on clears the counter, which shows that the 1 above came from
    // the row and not from a load that ignores the day.
    row->ZeroReset = true;
    App().Clock().SetUtcSeconds(App().Clock().UtcSeconds() + 86400);
    Restart();
    EXPECT_EQ(User().GetNetUserInfo()->HeroSystemTodayUseAd, 0);
}

} // namespace
} // namespace player_test
