/*
 * Drives SaveMgr over a LocalSave backend whose records live in a StoredSettings file in a
 * temporary folder. A save takes a JSON address, which becomes a key of url, current player id and
 * record kind; loads read the same key and hand over a parsed record. The tests follow what
 * happens when a text is unreadable, the store fails, the address is bad or there is no backend.
 * The last group covers how the device id, which serves as player id, is recovered from stored
 * records. UserMsg::Guid is shared by the whole process, so tests that set it also clear it.
 */
#include "core/save/LocalSave.h"

#include "core/helpers/GameHelperSaveKeys.h"
#include "core/save/LoginData.h"
#include "core/save/NetHelper.h"
#include "core/save/SaveMgr.h"
#include "core/save/UserMsg.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/StoredSettings.h"

#include "ProbeSave.h"
#include "support/TempFolder.h"
#include "TestRecords.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using LumoFrameWork::LocalSave;
using LumoFrameWork::SaveMgr;
using LumoFrameWork::SaveType;
using LumoFrameWork::UserMsg;
using save_test::NetCounter;
using testing_support::LogCapture;
using Kind = GameEnum::NetType;

// The order of the members matters: they are destroyed in reverse, so the manager and its backend
// go before the settings they use, and the folder goes last.
class LocalSaveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Settings.Open(m_Dir / "settings.db"));
        UserMsg::Guid = "dev-1";
        auto probe = std::make_unique<save_test::ProbeSave>(std::make_unique<LocalSave>(m_Settings, "dev-1"));
        // The raw pointer is taken before ownership moves to the manager. It stays usable only as
        // long as m_SaveMgr keeps this backend.
        m_Probe = probe.get();
        ASSERT_TRUE(m_SaveMgr.Init(SaveType::Local, std::move(probe)));
    }
    void TearDown() override { UserMsg::Guid.clear(); }

    // LoadAsync's answer, which the local backend gives before returning.
    template <class T> std::optional<T> LoadNow(Kind kind, std::string* failure = nullptr)
    {
        std::optional<T> got;
        SaveMgr::TextCallback onFailed;
        // Without a failure target the handler stays empty, and that changes the outcome: a failed
        // read then yields a default record instead of an error.
        if (failure != nullptr) onFailed = [failure](const std::string& error) { *failure = error; };
        // Capturing the local by reference works only because the answer comes before LoadAsync
        // returns. An empty result therefore means that the callback was not called.
        m_SaveMgr.LoadAsync<T>(
            GameHelper::GetGetUrl(kind), [&got](T& record) { got = record; }, onFailed);
        return got;
    }

    testing_support::TempFolder m_Dir;
    engine::StoredSettings m_Settings;
    SaveMgr m_SaveMgr;
    save_test::ProbeSave* m_Probe = nullptr;
};

TEST_F(LocalSaveTest, MapRecordIsStoredUnderItsKeyAndLoadedFromIt)
{
    // The address goes in as JSON, and the record comes out under url/player id/kind, with 7 as
    // the number of MapMgr. Load further down takes that finished key directly.
    m_SaveMgr.Save(GameHelper::GetSaveUrl(Kind::MapMgr), R"({"Value":7,"Text":"map"})");
    EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/7"), R"({"Value":7,"Text":"map"})");

    const auto record = LoadNow<NetCounter>(Kind::MapMgr);
    ASSERT_TRUE(record) << "answered before LoadAsync returned";
    EXPECT_EQ(record->Value, 7);
    EXPECT_EQ(record->Text, "map");
    const auto again = m_SaveMgr.Load<NetCounter>("getUserInfo/dev-1/7");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Value, 7);
}

TEST_F(LocalSaveTest, ASaveIsReadBackAtOnceAndOnDiskOnceCommitted)
{
    m_SaveMgr.Save(GameHelper::GetSaveUrl(Kind::UserMgr), R"({"Value":1})");
    // This read may come before the writer thread has committed. The second StoredSettings, opened
    // on the same file after WaitCommitted, is what proves that the text reached the disk.
    EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/1"), R"({"Value":1})");
    m_Settings.WaitCommitted();
    engine::StoredSettings other;
    ASSERT_TRUE(other.Open(m_Dir / "settings.db"));
    EXPECT_EQ(other.GetString("getUserInfo/dev-1/1"), R"({"Value":1})");
}

TEST_F(LocalSaveTest, TheKeyTakesTheCurrentPlayerIdNotTheOneInTheAddress)
{
    UserMsg::Guid = "old";
    const std::string address = GameHelper::GetSaveUrl(Kind::SignMgr);
    // The address already carries "old" when the id changes, so the two ids disagree at the moment
    // of the save.
    UserMsg::Guid = "new";
    m_SaveMgr.Save(address, "{}");
    EXPECT_TRUE(m_Settings.HasKey("getUserInfo/new/3"));
    EXPECT_FALSE(m_Settings.HasKey("getUserInfo/old/3"));
}

TEST_F(LocalSaveTest, NothingStoredGivesTheDefaultRecord)
{
    const auto record = LoadNow<save_test::NetTestRecord>(Kind::GiftMgr);
    ASSERT_TRUE(record);
    // The records are compared through their JSON text, which covers the written members without
    // needing an equality operator.
    EXPECT_EQ(LumoFrameWork::RecordJson::ToText(*record),
              LumoFrameWork::RecordJson::ToText(save_test::NetTestRecord{}));
}

TEST_F(LocalSaveTest, LoadAsyncWithoutACallbackReadsNothing)
{
    LogCapture log;
    m_SaveMgr.LoadAsync<NetCounter>(GameHelper::GetGetUrl(Kind::MapMgr), nullptr);
    // The probe sits between manager and LocalSave and notes the loads that reach it, so an empty
    // list shows that the manager stopped the call itself.
    EXPECT_TRUE(m_Probe->loads.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalSaveTest, LoginAnswersAtOnceWithTheDeviceIdAsPlayerId)
{
    std::string reply;
    m_SaveMgr.Login("loginUserByOpenId", R"({"imei":"x"})", [&](const std::string& text) { reply = text; });
    EXPECT_EQ(reply, R"({"msg":null,"code":0,"data":{"guid":"dev-1"}})");
    const auto data = LumoFrameWork::NetHelper::GetObject<LumoFrameWork::LoginData>(reply);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->guid, "dev-1");
}

TEST_F(LocalSaveTest, LoginWithoutADeviceIdFailsAndSaysSo)
{
    SaveMgr saveMgr;
    // A second manager shares the fixture's settings but gets an empty device id, so there is
    // nothing to answer as player id.
    saveMgr.Init(SaveType::Local, std::make_unique<LocalSave>(m_Settings, ""));
    LogCapture log;
    std::string failure;
    bool replied = false;
    saveMgr.Login(
        "loginUserByOpenId", "{}", [&](const std::string&) { replied = true; },
        [&](const std::string& error) { failure = error; });
    EXPECT_FALSE(replied);
    EXPECT_NE(failure.find("device id is unknown"), std::string::npos);
    EXPECT_TRUE(log.HasError("LocalSave.Login"));

    std::optional<std::string> reply;
    saveMgr.Login("loginUserByOpenId", "{}", [&](const std::string& text) { reply = text; });
    ASSERT_TRUE(reply) << "without a failure handler the callback hears of it";
    // The callback does receive a text here, but one that yields no LoginData, so a caller must
    // check the parsed result and not just that an answer came.
    EXPECT_FALSE(LumoFrameWork::NetHelper::GetObject<LumoFrameWork::LoginData>(*reply));
}

TEST_F(LocalSaveTest, AnUnreadableRecordIsKeptUnderABackupKeyAndTheRecordStartsFromDefaults)
{
    // A JSON text cut off after its first member. The load still succeeds with defaults and
    // reports no failure, because the original text has been copied to a backup key first.
    ASSERT_TRUE(m_Settings.SetString("getUserInfo/dev-1/7", "{\"Value\":5,"));
    LogCapture log;
    std::string failure;
    const auto record = LoadNow<NetCounter>(Kind::MapMgr, &failure);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Value, 0);
    EXPECT_TRUE(failure.empty());
    EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/7.unreadable"), "{\"Value\":5,");
    EXPECT_TRUE(log.HasError("\"getUserInfo/dev-1/7\" is not readable"));
    EXPECT_TRUE(log.HasError("kept under \"getUserInfo/dev-1/7.unreadable\""));

    // The default record may now be saved: the old text is safe.
    m_SaveMgr.Save(GameHelper::GetSaveUrl(Kind::MapMgr), R"({"Value":0})");
    EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/7"), R"({"Value":0})");
    EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/7.unreadable"), "{\"Value\":5,");

    // Another unreadable text later never replaces the first backup.
    ASSERT_TRUE(m_Settings.SetString("getUserInfo/dev-1/7", "[oops"));
    // Run only for its effect on the store. The first backup name is taken by a different text, so
    // this one goes to the name ending in .2.
    LoadNow<NetCounter>(Kind::MapMgr);
    EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/7.unreadable"), "{\"Value\":5,");
    EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/7.unreadable.2"), "[oops");
    // Reading the same unreadable text again reuses its backup.
    LoadNow<NetCounter>(Kind::MapMgr);
    EXPECT_FALSE(m_Settings.HasKey("getUserInfo/dev-1/7.unreadable.3"));
}

TEST_F(LocalSaveTest, AMemberOfTheWrongTypeKeepsTheRecordTextAsideBeforeItsDefaultIsUsed)
{
    // Valid JSON with a string where a number belongs. Only Value falls back to its default of 0
    // while Text is still read, but the whole stored text is kept aside, since the next save would
    // lose "lots".
    const std::string stored = R"({"Value":"lots","Text":"map"})";
    ASSERT_TRUE(m_Settings.SetString("getUserInfo/dev-1/7", stored));
    LogCapture log;
    std::string failure;
    const auto record = LoadNow<NetCounter>(Kind::MapMgr, &failure);
    ASSERT_TRUE(record);
    EXPECT_TRUE(failure.empty()) << failure;
    EXPECT_EQ(record->Value, 0);
    EXPECT_EQ(record->Text, "map");
    EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/7.unreadable"), stored);
    EXPECT_TRUE(log.HasError("member Value is not"));
    EXPECT_TRUE(log.HasError("kept under \"getUserInfo/dev-1/7.unreadable\""));

    // The default may now be saved: the stored value is safe.
    m_SaveMgr.Save(GameHelper::GetSaveUrl(Kind::MapMgr), R"({"Value":0,"Text":"map"})");
    EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/7"), R"({"Value":0,"Text":"map"})");
    EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/7.unreadable"), stored);
}

TEST_F(LocalSaveTest, AWellTypedRecordIsNotKeptAside)
{
    // A null for a text member counts as well typed, so it must not trigger a backup.
    ASSERT_TRUE(m_Settings.SetString("getUserInfo/dev-1/7", R"({"Value":3,"Text":null})"));
    ASSERT_TRUE(LoadNow<NetCounter>(Kind::MapMgr));
    EXPECT_FALSE(m_Settings.HasKey("getUserInfo/dev-1/7.unreadable"));
}

TEST_F(LocalSaveTest, AStoredTextIsKeptAsideOnRequestBeforeAValueInItIsReplaced)
{
    const std::string key = "getUserInfo/dev-1/1";
    // True means that the caller may go on and replace the value, which also holds when there was
    // nothing to keep.
    EXPECT_TRUE(m_SaveMgr.KeepStoredAside(key, "a count below 0")) << "nothing stored: nothing to keep";
    EXPECT_FALSE(m_Settings.HasKey(key + ".unreadable"));

    ASSERT_TRUE(m_Settings.SetString(key, R"({"Value":-5})"));
    LogCapture log;
    EXPECT_TRUE(m_SaveMgr.KeepStoredAside(key, "a count below 0"));
    EXPECT_EQ(m_Settings.GetString(key + ".unreadable"), R"({"Value":-5})");
    EXPECT_TRUE(log.HasError("a count below 0"));
}

// One bad save: guid is the current player id set before the call, independent of any id inside
// address, and expected is a part of the failure text.
struct BadAddressCase
{
    const char* name;
    const char* address;
    const char* guid;
    const char* expected;
};

class LocalSaveBadAddressTest : public LocalSaveTest, public testing::WithParamInterface<BadAddressCase>
{
};

TEST_P(LocalSaveBadAddressTest, IsRefusedWithAClearErrorAndStoresNothing)
{
    UserMsg::Guid = GetParam().guid;
    LogCapture log;
    std::string failure;
    m_SaveMgr.Save(GetParam().address, R"({"Value":1})", [&](const std::string& error) { failure = error; });
    EXPECT_NE(failure.find(GetParam().expected), std::string::npos) << failure;
    EXPECT_TRUE(log.HasError("LocalSave.Save"));
    EXPECT_FALSE(m_Settings.HasKey("getUserInfo/dev-1/1"));
    // The key that an empty player id would produce if it were not refused.
    EXPECT_FALSE(m_Settings.HasKey("getUserInfo//1"));
}

// NotJson passes a finished key where an address belongs. UnknownKind uses 0, just below the first
// kind. NoPlayerId leaves the id out of both the address and UserMsg::Guid. The names become part
// of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalSaveBadAddressTest,
    testing::Values(BadAddressCase{"NotJson", "getUserInfo/dev-1/1", "dev-1", "not readable"},
                    BadAddressCase{"UnknownKind", R"({"url":"getUserInfo","guid":"dev-1","netType":0})",
                                   "dev-1", "unknown record kind 0"},
                    BadAddressCase{"NoUrl", R"({"guid":"dev-1","netType":1})", "dev-1", "no url"},
                    BadAddressCase{"NoPlayerId", R"({"url":"getUserInfo","guid":null,"netType":1})", "",
                                   "no player id"}),
    [](const testing::TestParamInfo<BadAddressCase>& info) { return std::string(info.param.name); });

TEST_F(LocalSaveTest, AFailedWriteIsReportedWithoutTheRecordText)
{
    // Closing the settings makes the write fail. The error names the key and the length of the
    // text, 24 bytes here, so that player data stays out of the log.
    m_Settings.Close();
    LogCapture log;
    std::string failure;
    m_SaveMgr.Save(GameHelper::GetSaveUrl(Kind::UserMgr), R"({"Text":"SECRET-RECORD"})",
                   [&](const std::string& error) { failure = error; });
    EXPECT_NE(failure.find("storing \"getUserInfo/dev-1/1\" failed (24 bytes)"), std::string::npos)
        << failure;
    EXPECT_FALSE(log.Contains("SECRET-RECORD"));
}

TEST_F(LocalSaveTest, ALoadFromClosedSettingsFails)
{
    m_Settings.Close();
    std::string failure;
    // With a failure handler given, the load hands over no record at all, so a closed store is not
    // mistaken for an empty one.
    EXPECT_FALSE(LoadNow<NetCounter>(Kind::UserMgr, &failure));
    EXPECT_NE(failure.find("not open"), std::string::npos);
    EXPECT_FALSE(m_SaveMgr.Load<NetCounter>("getUserInfo/dev-1/1"));
}

// Walks through one failure in order: reads fail, a manager goes on with defaults, reads recover,
// and saves of that kind are still refused. The order matters, because the block on saving is set
// by the failed reads and must outlast the recovery.
TEST_F(LocalSaveTest, AStoreThatCannotBeReadFailsTheLoadAndIsNotSavedOver)
{
    const std::string key = "getUserInfo/dev-1/7";
    const std::string stored = R"({"Value":7,"Text":"seven starts"})";
    ASSERT_TRUE(m_Settings.SetString(key, stored));
    m_Settings.FailReadsForTest(true);
    LogCapture log;

    std::string failure;
    EXPECT_FALSE(LoadNow<NetCounter>(Kind::MapMgr, &failure)) << "a failed read is no empty record";
    EXPECT_NE(failure.find("could not be read"), std::string::npos) << failure;
    EXPECT_NE(failure.find(key), std::string::npos) << failure;
    // The direct load has no handler to call, so it reports the failure by returning nothing.
    EXPECT_FALSE(m_SaveMgr.Load<NetCounter>(key));

    // A manager without a failure handler goes on with defaults, which never reach the store.
    const auto defaults = LoadNow<NetCounter>(Kind::MapMgr);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->Value, 0);
    // Reads work again from here, so the refusal below comes from what LocalSave remembers and not
    // from a store that is still failing.
    m_Settings.FailReadsForTest(false);
    std::string refused;
    m_SaveMgr.Save(GameHelper::GetSaveUrl(Kind::MapMgr), LumoFrameWork::RecordJson::ToText(*defaults),
                   [&](const std::string& error) { refused = error; });
    EXPECT_NE(refused.find("could not be read in this run"), std::string::npos) << refused;
    EXPECT_EQ(m_Settings.GetString(key), stored);
    // Not even once the store reads again: the defaults may still be held by that manager.
    ASSERT_TRUE(LoadNow<NetCounter>(Kind::MapMgr));
    refused.clear();
    m_SaveMgr.Save(GameHelper::GetSaveUrl(Kind::MapMgr), R"({"Value":1})",
                   [&](const std::string& error) { refused = error; });
    EXPECT_FALSE(refused.empty());
    EXPECT_EQ(m_Settings.GetString(key), stored);
    // Each save pass comes back to it: the refusal is logged once in the run.
    std::size_t refusalsLogged = 0;
    // Two saves were refused above, and both callers heard of it, yet only one line may be in the
    // log.
    for (const std::string& line : log.Errors())
        if (line.find("not saved over what is stored") != std::string::npos) ++refusalsLogged;
    EXPECT_EQ(refusalsLogged, 1u);

    // Other kinds save as before.
    m_SaveMgr.Save(GameHelper::GetSaveUrl(Kind::SignMgr), R"({"Value":3})");
    // The block belongs to the one record that failed to read, so kind 3 is written although kind
    // 7 stays refused.
    EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/3"), R"({"Value":3})");
}

TEST(SaveMgrTest, WithoutABackendALoadHandsOutNoDefaultRecord)
{
    SaveMgr saveMgr;
    LogCapture log;
    bool loaded = false;
    // No failure handler is given, yet no default record arrives. This differs from a failed read
    // in LocalSave, where a caller without a handler does get defaults.
    saveMgr.LoadAsync<NetCounter>("getUserInfo/x/1", [&](NetCounter&) { loaded = true; });
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.HasError("no save backend"));
}

TEST(SaveMgrTest, WithoutABackendNothingHappensAndFailuresAreReported)
{
    SaveMgr saveMgr;
    LogCapture log;
    std::string saveFailure;
    saveMgr.Save(GameHelper::GetSaveUrl(Kind::UserMgr), "{}", [&](const std::string& e) { saveFailure = e; });
    EXPECT_NE(saveFailure.find("no save backend"), std::string::npos);
    EXPECT_FALSE(saveMgr.Load<NetCounter>("getUserInfo/x/1"));
    std::string loadFailure;
    bool loaded = false;
    saveMgr.LoadAsync<NetCounter>(
        "getUserInfo/x/1", [&](NetCounter&) { loaded = true; },
        [&](const std::string& e) { loadFailure = e; });
    EXPECT_FALSE(loaded);
    EXPECT_NE(loadFailure.find("no save backend"), std::string::npos);
    // The optional tells a callback that ran with an empty text from one that never ran.
    std::optional<std::string> login;
    saveMgr.Login("loginUserByOpenId", "{}", [&](const std::string& text) { login = text; });
    EXPECT_EQ(login, std::string());
    // Four calls were made but exactly three errors are expected, so a change in what any of them
    // logs shows up here.
    EXPECT_EQ(log.ErrorCount(), 3u);
}

TEST(SaveMgrTest, InitLocalUsesTheStoredSettingsAndTheDeviceIdOfTheDataFolder)
{
    testing_support::TempFolder dir;
    engine::DataFolder::SetCurrent(dir.Path());
    // The data folder and the main settings must be in place before Awake and Init, which take the
    // path, the store and the device id from them.
    ASSERT_TRUE(engine::StoredSettings::OpenMain(dir.Path()));
    {
        // The inner block ends the manager's life before the main settings are closed and the
        // process-wide folder is reset.
        SaveMgr saveMgr;
        saveMgr.Awake();
        EXPECT_EQ(saveMgr.filePath, dir.Path().string());
        ASSERT_TRUE(saveMgr.Init(SaveType::Local));
        EXPECT_EQ(saveMgr.saveType, SaveType::Local);
        std::string reply;
        saveMgr.Login("loginUserByOpenId", "{}", [&](const std::string& text) { reply = text; });
        const auto data = LumoFrameWork::NetHelper::GetObject<LumoFrameWork::LoginData>(reply);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->guid, engine::DeviceId::Get(dir.Path()));

        UserMsg::Guid = data->guid;
        saveMgr.Save(GameHelper::GetSaveUrl(Kind::UnLockMgr), R"({"Value":2})");
        EXPECT_EQ(engine::StoredSettings::Main().GetString("getUserInfo/" + data->guid + "/2"),
                  R"({"Value":2})");
        saveMgr.Dispose();
        EXPECT_EQ(saveMgr.m_ISave, nullptr);
    }
    UserMsg::Guid.clear();
    engine::StoredSettings::Main().Close();
    engine::DataFolder::SetCurrent({});
}

// DeviceIdOf tries its sources in order: a valid id file wins, then the id of a single player with
// stored records, and otherwise a new id is made.
class DeviceIdRecoveryTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Settings.Open(m_Dir.Path() / "settings.db")); }

    void WriteIdFile(const std::string& text)
    {
        std::ofstream(m_Dir.Path() / engine::DeviceId::FileName, std::ios::binary) << text;
    }
    // Two records per player, so that counting records instead of players would give a wrong
    // number.
    void StoreRecordsOf(const std::string& id)
    {
        ASSERT_TRUE(m_Settings.SetString("getUserInfo/" + id + "/1", "{}"));
        ASSERT_TRUE(m_Settings.SetString("getUserInfo/" + id + "/7", "{}"));
    }

    testing_support::TempFolder m_Dir;
    engine::StoredSettings m_Settings;
};

const std::string PlayerA = "0123456789abcdef0123456789abcdef";
const std::string PlayerB = "fedcba9876543210fedcba9876543210";

TEST_F(DeviceIdRecoveryTest, AnUnusableIdFileTakesTheIdOfTheOnePlayerWhoseRecordsAreStored)
{
    for (const char* file : std::initializer_list<const char*>{"not an id\n", nullptr})
    {
        // The first pass leaves a restored id file behind. Removing it makes the second pass, with
        // nullptr, start with no file at all.
        std::filesystem::remove(m_Dir.Path() / engine::DeviceId::FileName);
        if (file != nullptr) WriteIdFile(file);
        StoreRecordsOf(PlayerA);
        // A setting that is not a record must not count as a second player, which would prevent
        // the recovery.
        ASSERT_TRUE(m_Settings.SetString("LanguageType", "1"));
        LogCapture log;
        EXPECT_EQ(LocalSave::DeviceIdOf(m_Dir.Path(), m_Settings), PlayerA) << (file ? file : "no file");
        EXPECT_TRUE(log.HasError("0123... (32 characters)")) << "named, masked";
        EXPECT_FALSE(log.Contains(PlayerA)) << "never in full";
        // Kept again: the next start reads it from the file.
        EXPECT_EQ(engine::DeviceId::Get(m_Dir.Path()), PlayerA);
    }
}

TEST_F(DeviceIdRecoveryTest, WithSeveralPlayersRecordsANewIdIsMadeAndTheRecordsAreLeftAlone)
{
    WriteIdFile("broken");
    StoreRecordsOf(PlayerA);
    StoreRecordsOf(PlayerB);
    LogCapture log;
    const std::string id = LocalSave::DeviceIdOf(m_Dir.Path(), m_Settings);
    EXPECT_TRUE(engine::DeviceId::IsValid(id));
    EXPECT_NE(id, PlayerA);
    EXPECT_NE(id, PlayerB);
    // Four records are stored but 2 players are named. With two candidates, picking one could give
    // this device the other player's progress, so neither id is used.
    EXPECT_TRUE(log.HasError("records of 2 players are stored"));
    EXPECT_EQ(m_Settings.GetString("getUserInfo/" + PlayerA + "/1"), "{}");
    EXPECT_EQ(m_Settings.GetString("getUserInfo/" + PlayerB + "/7"), "{}");
}

TEST_F(DeviceIdRecoveryTest, AKeptIdIsUsedWhateverIsStored)
{
    // The line end after the id must not make the file invalid. The stored records of the other
    // player are ignored because the file is usable.
    WriteIdFile(PlayerB + "\n");
    StoreRecordsOf(PlayerA);
    EXPECT_EQ(LocalSave::DeviceIdOf(m_Dir.Path(), m_Settings), PlayerB);
}

TEST_F(DeviceIdRecoveryTest, StoredPlayerIdsAreTheMiddlePartOfTheRecordKeysEachOnce)
{
    StoreRecordsOf(PlayerA);
    StoreRecordsOf(PlayerB);
    // A backup key still names PlayerA, who must not be listed twice. The next three keys must add
    // nobody: one has a longer first part, one has an empty id and one is not a record key.
    ASSERT_TRUE(m_Settings.SetString("getUserInfo/" + PlayerA + "/1.unreadable", "{"));
    ASSERT_TRUE(m_Settings.SetString("getUserInfoX/" + PlayerB + "/1", "{}"));
    ASSERT_TRUE(m_Settings.SetString("getUserInfo//1", "{}"));
    ASSERT_TRUE(m_Settings.SetString("sdk.key", "1"));
    EXPECT_EQ(LocalSave::StoredPlayerIds(m_Settings), (std::vector<std::string>{PlayerA, PlayerB}));
}

} // namespace
