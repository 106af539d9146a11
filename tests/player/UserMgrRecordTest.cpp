/*
 * Checks the player record as JSON text, through the manager that loads, changes and saves it, and
 * as a save handler of the world. The first tests turn records into text and back without a
 * manager. The fixture tests then drive UserMgr, either loaded at set-up or made by hand in
 * MakeUser, so that a test can store a record or connect to events before InitNetData starts.
 * Loading runs over several frames, and saves take effect only once the build has finished.
 */
#include "PlayerFixture.h"

#include "core/save/RecordJson.h"
#include "player/records/NetExt.h"
#include "player/records/NetPackageInfo.h"
#include "support/LogCapture.h"
#include "tables/FixedRows.h"
#include "tables/rows/GameInitTable.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace player_test
{
namespace
{

using LumoFrameWork::RecordJson::FromText;
using LumoFrameWork::RecordJson::ToText;
using NetType = GameEnum::NetType;

// Binary mode keeps line endings as they are on disk. A file that can't be opened gives an empty
// string, so the comparison in the caller fails instead of the read.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path Golden(const char* name)
{
    return std::filesystem::path(GAME_SOURCE_DIR) / "tests" / "player" / "golden" / name;
}

// The whole text is compared, so adding, renaming or reordering a field, or changing a default,
// needs the same change in the golden file.
TEST(NetUserInfoTest, ANewRecordIsTheGoldenTextAndReadsBackEqual)
{
    std::string golden = ReadFile(Golden("NetUserInfo.new.json"));
    // A text file may end with a line break, which ToText does not write; without the trim the
    // comparison would fail on that alone.
    while (!golden.empty() && (golden.back() == '\n' || golden.back() == '\r'))
        golden.pop_back();
    const std::string text = ToText(NetUserInfo{});
    EXPECT_EQ(text, golden);

    const std::optional<NetUserInfo> back = FromText<NetUserInfo>(text, "NetUserInfoTest");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(ToText(*back), text);
}

TEST(NetUserInfoTest, MissingFieldsKeepTheirDefaultsAndUnknownOnesAreIgnored)
{
    // Covers an unknown object at the top level and an unknown member inside a list entry; neither
    // may stop the known fields around them from being read.
    const std::optional<NetUserInfo> record = FromText<NetUserInfo>(
        R"({"Coins":12.5,"SkillAtuo":true,"FutureField":{"x":[1,2]},"Heros":[{"Id":11001,"Unknown":1}]})",
        "NetUserInfoTest");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Coins, 12.5);
    EXPECT_TRUE(record->SkillAtuo);
    EXPECT_EQ(record->CurVersion, "2.0.12");
    // These switches default to true, so a reader that filled missing fields with false or zero
    // would be noticed here.
    EXPECT_TRUE(record->IsFirstLogin);
    EXPECT_TRUE(record->IsOpenAudio);
    EXPECT_TRUE(record->IsOpenEF);
    EXPECT_EQ(record->LastResetDate, 0);
    ASSERT_EQ(record->Heros.size(), 1u);
    EXPECT_EQ(record->Heros[0].Id, 11001);
    EXPECT_EQ(record->Heros[0].Level, 1);
    // The unknown members are not written back.
    EXPECT_EQ(ToText(*record).find("FutureField"), std::string::npos);
}

TEST(NetUserInfoTest, EveryNestedRecordReadsBackEqual)
{
    // Puts one entry in each list, so that the round trip goes through the nested record types and
    // not just through empty arrays.
    NetUserInfo record;
    record.WNL_Guid = "wnl";
    record.Guid = "g";
    record.Coins = 1.25e15;
    record.FightAttributions.emplace_back(101);
    record.EquipmentSlots.emplace_back(2);
    record.Equipments.emplace_back(41111);
    record.SkillSlots.emplace_back(5);
    record.Skills.emplace_back(31001);
    record.PartnersSlots.emplace_back(4);
    record.Partners.emplace_back(21011);
    record.Partners.back().IsEquipped = true;
    record.Partners.back().EquippedSlotId = 4;
    record.Heros.emplace_back(11001);
    record.RelicDatas.emplace_back(1);
    record.RelicDatas.back().RelicItemDatas.emplace_back(7001);
    record.SpInfos.emplace_back(3);
    record.TraitInfo.NetTraitItemInfos.push_back({5, 10001, 101, 2, true});
    record.ChapterInfos.emplace_back(110, "DiamondInstance");
    record.NormalAttributionInfos.emplace_back(GameEnum::OtherSystemFactor::Blessing,
                                               GameEnum::AttType::AddCoin, 0.05);
    record.LastResetDate = 20260101;

    const std::string text = ToText(record);
    const std::optional<NetUserInfo> back = FromText<NetUserInfo>(text, "NetUserInfoTest");
    ASSERT_TRUE(back.has_value());
    // Comparing texts covers the written fields at once, but a field missing from both texts would
    // go unnoticed. The searches and value checks below cover part of that gap.
    EXPECT_EQ(ToText(*back), text);
    EXPECT_NE(
        text.find(
            R"("Partners":[{"Id":21011,"Level":1,"CurCount":0,"IsEquipped":true,"EquippedSlotId":4,"IsUnlock":false}])"),
        std::string::npos);
    EXPECT_NE(
        text.find(
            R"("RelicItemDatas":[{"Id":7001,"Lv":1,"IsEquipped":false,"IsSelect":false,"IsLock":true}])"),
        std::string::npos);
    ASSERT_EQ(back->NormalAttributionInfos.size(), 1u);
    EXPECT_EQ(back->NormalAttributionInfos[0].Factors.size(), NetNormalAttribution::SlotCount);
    // The 0.05 passed with the Blessing factor sits at index 2, and the list keeps its full
    // SlotCount entries after reading.
    EXPECT_EQ(back->NormalAttributionInfos[0].Factors[2], 0.05);
    EXPECT_EQ(back->NormalAttributionInfos[0].AttType, GameEnum::AttType::AddCoin);
}

TEST(NetUserInfoTest, CompanionRecordsKeepTheirFieldOrder)
{
    // The constructor appends "ChapterInfo" to the given name, so "GoldInstance" is saved as
    // "GoldInstanceChapterInfo". The floating-point MaxAtk is written as 0.0, the whole numbers
    // without a decimal point.
    EXPECT_EQ(ToText(NetChapterData(120, "GoldInstance")),
              R"({"Id":120,"RelationTableName":"GoldInstanceChapterInfo","UnLock":false,"TodayAdCount":0,)"
              R"("LastResetTime":0,"CurMaxLevelId":0,"CurSelectLevelId":0,"MaxAtk":0.0,"MaxFloor":0})");
    EXPECT_EQ(ToText(NetPackageInfo{}),
              R"({"url":"","version":"","androidPassed":0,"iosPassed":0,"ext":""})");
    EXPECT_EQ(ToText(NetExt{}), R"({"whiteList":[]})");
}

class UserMgrRecordTest : public PlayerFixture
{
protected:
    const GameInitTable* InitRow() { return Tables().GetTableById<GameInitTable>(FixedRows::GameInit); }
};

TEST_F(UserMgrRecordTest, AFirstRunGrantsTheStartBalancesOnce)
{
    // Expected balances come from the table row, so the test still holds when the start values in
    // the table change.
    const GameInitTable* row = InitRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(User().GameInitTable(), row);
    EXPECT_EQ(User().Coin(), row->InitialGold);
    EXPECT_EQ(User().Gems(), row->InitialDiamond);
    EXPECT_EQ(User().Talent(), row->InitialTalent);
    EXPECT_EQ(User().Atr(), row->InitialTraits);
    EXPECT_EQ(User().RelicPoint(), row->InitialRelics);
    EXPECT_EQ(User().ShowCoin(), row->InitialGold);
    EXPECT_EQ(User().ShowGems(), row->InitialDiamond);
    EXPECT_FALSE(User().SkillAuto());
    EXPECT_EQ(User().Guid(), std::optional<std::string>(PlayerGuid));
    EXPECT_TRUE(User().IsFirstLogin());

    // A second grant at the restart would overwrite this 7.0 with InitialGold.
    User().SetCoin(7.0);
    User().SetSkillAuto(true);
    Restart();
    EXPECT_FALSE(User().IsFirstLogin());
    EXPECT_EQ(User().Coin(), 7.0);
    EXPECT_EQ(User().Gems(), row->InitialDiamond);
    EXPECT_TRUE(User().SkillAuto());
}

TEST_F(UserMgrRecordTest, SavingAnUnchangedRecordInTheSameSecondWritesOnce)
{
    User().SaveNetData();
    const std::string first = StoredRecord(NetType::UserMgr);
    ASSERT_FALSE(first.empty());
    // Replaces the stored text behind the manager's back, so that any further write would show.
    // The marker surviving also means that the manager does not decide by comparing with what is
    // in the store.
    StoreRecord(NetType::UserMgr, "marker");
    User().SaveNetData();
    EXPECT_EQ(StoredRecord(NetType::UserMgr), "marker");

    // A change is written at the next save.
    User().SetGems(User().Gems() + 1.0);
    User().SaveNetData();
    const std::optional<NetUserInfo> stored = FromText<NetUserInfo>(StoredRecord(NetType::UserMgr), "test");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Gems, User().Gems());
    // The saved flag is already false during the first run, although IsFirstLogin() still answers
    // true until the restart, as the test above shows.
    EXPECT_FALSE(stored->IsFirstLogin);
}

class UserMgrLoadingTest : public PlayerFixture
{
protected:
    bool LoadOnSetUp() const override { return false; }
    bool UsesExtraManagers() const override { return false; }

    // Makes and injects the manager but does not start the load. Install receives a raw pointer
    // and the assignment destroys a previous manager, so an earlier one must be disposed and
    // uninstalled before this is called again.
    void MakeUser()
    {
        m_User = std::make_unique<UserMgr>();
        m_Context.Install(m_User.get());
        Injection::Injector injector(m_Context);
        injector.Inject(m_User.get());
        m_User->routineHost = m_Host;
    }
};

TEST_F(UserMgrLoadingTest, ProgressCountsEveryTableAndTheBuildThenReportsDone)
{
    const std::vector<std::string>* names = Tables().AllTableNames();
    ASSERT_NE(names, nullptr);
    // One step for each table plus one for the build. With 3 tables the total would be 4 and the
    // shares 0.25, 0.5, 0.75 and 1.
    const auto total = static_cast<std::int32_t>(names->size()) + 1;

    MakeUser();
    std::vector<std::pair<bool, float>> reports;
    // Connected before InitNetData, so that no early report is missed.
    const engine::Connection progress = User().InitProgressEvent.Connect(
        [&reports](bool done, float value) { reports.emplace_back(done, value); });
    bool called = false;
    bool initedAtCallBack = false;
    User().InitNetData(
        [this, &called, &initedAtCallBack]
        {
            called = true;
            // Read inside the callback, since checking after RunUntil could not tell whether the
            // manager was ready at the moment of the call.
            initedAtCallBack = User().Inited();
        });
    // The total is known as soon as InitNetData returns, before any frame has been run here.
    EXPECT_EQ(User().totalLoad, total);
    ASSERT_TRUE(RunUntil([&called] { return called; }, 2000));
    EXPECT_TRUE(initedAtCallBack);

    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), std::make_pair(true, 1.0f));
    // Every step's share in order (a step may take several frames), ending at all of them.
    float last = 0.0f;
    std::vector<float> distinct;
    // Leaves out the last report, the only one with done set, which was checked above.
    for (std::size_t i = 0; i + 1 < reports.size(); ++i)
    {
        EXPECT_FALSE(reports[i].first);
        EXPECT_GE(reports[i].second, last);
        // Repeated values from a step that lasts several frames are folded into one, so the count
        // below finds a skipped or an extra step.
        if (distinct.empty() || distinct.back() != reports[i].second) distinct.push_back(reports[i].second);
        last = reports[i].second;
    }
    ASSERT_EQ(distinct.size(), static_cast<std::size_t>(total));
    for (std::int32_t i = 0; i < total; ++i)
        EXPECT_FLOAT_EQ(distinct[i], static_cast<float>(i + 1) / static_cast<float>(total)) << i;
}

TEST_F(UserMgrLoadingTest, ASecondLoadInTheSameRunCountsFromOneAgain)
{
    MakeUser();
    User().InitNetData({});
    ASSERT_TRUE(RunUntil([this] { return User().Inited(); }, 2000));
    // The first manager must let go of its events and leave the context before MakeUser replaces
    // it.
    User().Dispose();
    m_Context.Uninstall(m_User.get());

    MakeUser();
    float highest = 0.0f;
    const engine::Connection progress = User().InitProgressEvent.Connect(
        [&highest](bool, float value) { highest = std::max(highest, value); });
    User().InitNetData({});
    ASSERT_TRUE(RunUntil([this] { return User().Inited(); }, 2000));
    // A step count carried over from the first load would push the share past 1: with 4 steps, the
    // fifth count would give 5/4 = 1.25.
    EXPECT_FLOAT_EQ(highest, 1.0f);
}

TEST_F(UserMgrLoadingTest, NothingIsWrittenBeforeTheBuildHasRun)
{
    StoreRecord(NetType::UserMgr, R"({"Coins":5.0,"IsFirstLogin":false})");
    MakeUser();
    User().InitNetData({});
    // The save tick and an exit may come while the tables are still loading.
    User().SaveNetData();
    RunFrames(2);
    User().SaveNetData();
    LumoFrameWork::EventManager::GameExitEvent.BroadCastEvent();
    // The text must be exactly the stored one. A write at this point would replace the player's
    // saved progress with a record that has not been loaded yet.
    EXPECT_EQ(StoredRecord(NetType::UserMgr), R"({"Coins":5.0,"IsFirstLogin":false})");

    ASSERT_TRUE(RunUntil([this] { return User().Inited(); }, 2000));
    EXPECT_EQ(User().Coin(), 5.0);
    User().SaveNetData();
    EXPECT_NE(StoredRecord(NetType::UserMgr).find(R"("Coins":5.0)"), std::string::npos);
}

TEST_F(UserMgrLoadingTest, AStoredRecordWithUnknownAndMissingFieldsLoadsAndKeepsWorking)
{
    StoreRecord(NetType::UserMgr,
                R"({"Gems":40.0,"IsFirstLogin":false,"NotAField":[1,{"a":2}],"Guid":"old"})");
    MakeUser();
    User().InitNetData({});
    ASSERT_TRUE(RunUntil([this] { return User().Inited(); }, 2000));
    EXPECT_EQ(User().Gems(), 40.0);
    EXPECT_EQ(User().Coin(), 0.0); // not a first run: nothing granted
    // The stored "old" is replaced at load by the id the fixture supplies.
    EXPECT_EQ(User().Guid(), std::optional<std::string>(PlayerGuid));
    EXPECT_TRUE(User().IsOpenAudio());
    User().AddReward(1006, 2.0, true);
    // Reward 1006 goes to the gems: the loaded 40 plus 2.
    EXPECT_EQ(User().Gems(), 42.0);
}

class UserMgrSettingsTest : public PlayerFixture
{
};

TEST_F(UserMgrSettingsTest, SettingsEventsAndTheAudioFlags)
{
    int settings = 0;
    int skillAuto = 0;
    const engine::Connection a = User().OnSettingChangeEvent.Connect([&settings] { ++settings; });
    const engine::Connection b = User().OnSkillAutoChangeEvent.Connect([&skillAuto] { ++skillAuto; });

    User().SetAudio(false);
    EXPECT_FALSE(User().IsOpenAudio());
    // The audio manager holds pause flags, the reverse of the saved on/off switches.
    EXPECT_TRUE(Audio().pauceAudio);
    User().SetAudioEf(false);
    EXPECT_FALSE(User().IsOpenEF());
    EXPECT_TRUE(Audio().pauceEf);
    User().SetAudio(true);
    EXPECT_FALSE(Audio().pauceAudio);
    User().SetSkillAuto(true);
    // One for each of the three audio calls; SetSkillAuto raises its own event and leaves this
    // count alone.
    EXPECT_EQ(settings, 3);
    EXPECT_EQ(skillAuto, 1);

    // The saved switches are the audio manager's defaults at the next load.
    Restart();
    EXPECT_FALSE(Audio().pauceAudio);
    // Effects were switched off and never on again, while the sound was turned back on, so the two
    // flags differ after the restart.
    EXPECT_TRUE(Audio().pauceEf);
    EXPECT_TRUE(User().SkillAuto());
}

TEST_F(UserMgrSettingsTest, TheFirstAdOfTheDayAndTheFirstPurchaseAreAnnouncedOnce)
{
    int firstAds = 0;
    int costMoney = 0;
    const engine::Connection a = User().OnFirstWatchAds.Connect([&firstAds] { ++firstAds; });
    const engine::Connection b = User().OnCostMoneyEvent.Connect([&costMoney] { ++costMoney; });
    LumoFrameWork::EventManager::PlayAdSuccessEvent.BroadCastEvent();
    LumoFrameWork::EventManager::PlayAdSuccessEvent.BroadCastEvent();
    LumoFrameWork::EventManager::CostMoneySuccessEvent.BroadCastEvent("gems_1");
    LumoFrameWork::EventManager::CostMoneySuccessEvent.BroadCastEvent("gems_2");
    EXPECT_EQ(firstAds, 1);
    EXPECT_EQ(costMoney, 1);
    EXPECT_TRUE(User().IsCostMoney());
    // Both ads are counted, though only the first was announced.
    EXPECT_EQ(User().TodayGameAdsCount(), 2);

    // After Dispose the global events reach it no more.
    User().Dispose();
    LumoFrameWork::EventManager::PlayAdSuccessEvent.BroadCastEvent();
    EXPECT_EQ(firstAds, 1);
}

} // namespace
} // namespace player_test

#include "core/world/GameWorld.h"

namespace player_test
{
namespace
{

// Uses a bare world instead of the fixture, so the manager is created but never loaded.
TEST(UserMgrWorldTest, TheWorldMakesOnePlayerRecordManagerAndSavesItWithTheOthers)
{
    LumoFrameWork::GameWorld world;
    world.CreateContext();
    UserMgr* user = world.Create<UserMgr>();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(world.Create<UserMgr>(), user);
    // The second Create returned the existing manager and must not register it again, or it would
    // be saved twice.
    ASSERT_EQ(world.INetHandlers().size(), 1u);
    EXPECT_EQ(world.INetHandlers()[0], user);
    // Not loaded: the save tick writes nothing and breaks nothing.
    user->SaveNetData();
    // There is no record until a load has built one, so callers must allow for null here.
    EXPECT_EQ(user->GetNetUserInfo(), nullptr);
    world.Dispose();
}

} // namespace
} // namespace player_test
