/*
 * Tests the unlock manager on the real unlock table. A row opens when the event for its condition
 * arrives and its prerequisite is open; if only the condition is met, its id waits in the pending
 * list and opens together with the prerequisite. Opening moves the id into the record and
 * announces it through GameUnlockEvent, which the fixture logs in order. Other tests cover the
 * patches for older progress, the tester unlock, saving and restarts, and the guide that listens
 * to the manager.
 */
#include "UnLockFixture.h"

#include "core/GameConfig.h"
#include "player/IMainTaskMgr.h"
#include "tables/FixedRows.h"
#include "support/LogCapture.h"
#include "tables/rows/MonsterRefreshTable.h"
#include "ui/guide/GuideGroupInfo.h"
#include "ui/guide/GuideMgr.h"

#include <map>
#include <set>
#include <string>

namespace player_test
{
namespace
{

// Counts how often an info's OnChangeEvent reached it, as a feature manager would listen.
struct FeatureListener
{
    int opened = 0;
    void OnChange(UnLockInfo* info)
    {
        // Counts only calls that carry an open info, so a change notice for a row that is still
        // locked would not be taken for an opening.
        if (info != nullptr && info->UnLock) ++opened;
    }
};

// A main task manager for which every task is done. It notes each id it is asked about, which lets
// the test check the questions as well as the result.
class AllFinished final : public IMainTaskMgr
{
public:
    bool IsTaskFinished(std::int32_t id) const override
    {
        asked.push_back(id);
        return true;
    }
    // Mutable because IsTaskFinished() is const in the interface but has to note the id.
    mutable std::vector<std::int32_t> asked;
};

class UnLockMgrTest : public UnLockFixture
{
};

TEST_F(UnLockMgrTest, ANewPlayerHasAnInfoForEveryRowAndNothingOpen)
{
    const auto rows = UnlockRows();
    ASSERT_EQ(Unlocks().AllUnLockInfos().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // Infos must follow the table's order, as the order in which rows open and are announced
        // is compared with it in later tests.
        EXPECT_EQ(Unlocks().AllUnLockInfos()[i]->Id(), rows[i]->Id) << "table order";
        EXPECT_FALSE(Unlocks().IdIsUnLock(rows[i]->Id));
        EXPECT_EQ(Unlocks().GetUnLockInfo(rows[i]->Id), Unlocks().AllUnLockInfos()[i]);
    }
    // An unknown id gives null and counts as locked, without an error for the caller to handle.
    EXPECT_EQ(Unlocks().GetUnLockInfo(999), nullptr);
    EXPECT_FALSE(Unlocks().IdIsUnLock(999));
    EXPECT_EQ(Unlocks().GetUnLockInfo(1004)->PreUnLockInfo, Unlocks().GetUnLockInfo(1001));
    EXPECT_EQ(Unlocks().GetUnLockInfo(1001)->PreUnLockInfo, nullptr);
}

TEST_F(UnLockMgrTest, TheStartEventOpensTheStartRowsInTableOrderEachAnnouncedOnce)
{
    StartGame();
    std::vector<std::int32_t> expected;
    for (const FunctionUnlockTable* row : UnlockRows())
        if (row->UnlockConditionType == 1000 && row->UnlockConditionId == 0) expected.push_back(row->Id);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(m_Announced, expected);
    EXPECT_EQ(Unlocks().Record()->unLockIds, expected);
    for (const std::int32_t id : expected)
    {
        EXPECT_TRUE(Unlocks().IdIsUnLock(id)) << id;
        // An opened row leaves the manager's list, so a null info does not mean that the row is
        // unknown; IdIsUnLock() tells the two apart.
        EXPECT_EQ(Unlocks().GetUnLockInfo(id), nullptr) << id;
    }
    EXPECT_EQ(Unlocks().AllUnLockInfos().size(), UnlockRows().size() - expected.size());
}

TEST_F(UnLockMgrTest, OnlyTheExactConditionValueOpensARow)
{
    StartGame();
    m_Announced.clear();
    PassMap(104); // the gift packs and the idle rewards, not the flying chest (103)
    EXPECT_EQ(m_Announced, (std::vector<std::int32_t>{FixedRows::GiftUnlock, FixedRows::PlacementUnlock}));
    // Level 104 has been passed, yet the row for 103 stays shut: values are compared for equality,
    // not as a level reached.
    EXPECT_FALSE(Unlocks().IdIsUnLock(FixedRows::FlyingChestUnlock));
    PassMap(103);
    EXPECT_TRUE(Unlocks().IdIsUnLock(FixedRows::FlyingChestUnlock));
}

TEST_F(UnLockMgrTest, APendingRowOpensWhenItsPrerequisiteOpensInTheSameRun)
{
    StartGame();
    m_Announced.clear();
    PassMap(103); // 1030 (first-purchase pack) depends on the gift packs (1006, level 104)
    EXPECT_TRUE(IsPending(1030));
    EXPECT_FALSE(Unlocks().IdIsUnLock(1030));
    // A pending row still has its info, as it has met its condition but is not open.
    EXPECT_NE(Unlocks().GetUnLockInfo(1030), nullptr);
    m_Announced.clear();
    PassMap(104);
    // 1006 is announced, then its pending dependent, before the other rows of level 104.
    EXPECT_EQ(m_Announced, (std::vector<std::int32_t>{1006, 1030, 1022}));
    EXPECT_FALSE(IsPending(1030));
}

TEST_F(UnLockMgrTest, PendingRowsSurviveARestartAndOpenWithTheirPrerequisite)
{
    StartGame();
    PassMap(103);
    ASSERT_TRUE(IsPending(1030));
    Restart();
    EXPECT_TRUE(IsPending(1030));
    EXPECT_TRUE(Unlocks().IdIsUnLock(1001));
    // While 1006 is locked it still has an info, so the restart can link 1030 to it again. The
    // level event for 103 is not needed a second time, because the pending id was saved.
    EXPECT_EQ(Unlocks().GetUnLockInfo(1030)->PreUnLockInfo, Unlocks().GetUnLockInfo(1006));
    m_Announced.clear();
    PassMap(104);
    EXPECT_TRUE(Unlocks().IdIsUnLock(1030));
    // Counted to be sure that the saved pending entry and the new event do not both announce the
    // row.
    EXPECT_EQ(std::count(m_Announced.begin(), m_Announced.end(), 1030), 1);
    Restart();
    EXPECT_TRUE(Unlocks().IdIsUnLock(1030));
    EXPECT_TRUE(Pending().empty());
}

TEST_F(UnLockMgrTest, APrerequisiteOpensOnlyItsPendingDependents)
{
    // The condition comes before the prerequisite here, so the row may only wait and nothing is
    // announced.
    PassMap(103); // before the start: the flying chest (1004) waits for 1001
    EXPECT_TRUE(IsPending(FixedRows::FlyingChestUnlock));
    EXPECT_TRUE(m_Announced.empty());
    StartGame();
    // Stops the test if there are fewer than two entries, as both are read by index below.
    ASSERT_GE(m_Announced.size(), 2u);
    EXPECT_EQ(m_Announced[0], 1001);
    EXPECT_EQ(m_Announced[1], FixedRows::FlyingChestUnlock) << "announced before the rest of the start rows";
    // Other dependents of 1001 whose own condition has not come stay locked.
    EXPECT_FALSE(Unlocks().IdIsUnLock(FixedRows::GiftUnlock));
    EXPECT_FALSE(Unlocks().IdIsUnLock(FixedRows::BlessingUnlock));
    // 1030 waits for 1006, which is still locked.
    EXPECT_TRUE(IsPending(1030));
}

TEST_F(UnLockMgrTest, APrerequisiteOpenedInAnEarlierRunCountsAsNone)
{
    StartGame();
    Restart();
    UnLockInfo* chest = Unlocks().GetUnLockInfo(FixedRows::FlyingChestUnlock);
    ASSERT_NE(chest, nullptr);
    // After the restart 1001 is open and has no info to point to, so the link is null. Null must
    // therefore read as nothing left to wait for, or the chest would never open.
    EXPECT_EQ(chest->PreUnLockInfo, nullptr);
    PassMap(103);
    EXPECT_TRUE(Unlocks().IdIsUnLock(FixedRows::FlyingChestUnlock));
}

TEST_F(UnLockMgrTest, AnEventRaisedAgainForAnOpenFeatureRunsNoHandlerTwice)
{
    StartGame();
    FeatureListener feature;
    UnLockInfo* chest = Unlocks().GetUnLockInfo(FixedRows::FlyingChestUnlock);
    ASSERT_NE(chest, nullptr);
    // Attached to the info itself, the way a feature listens, in addition to the manager's event
    // and the global one.
    chest->OnChangeEvent.Add(engine::Action<UnLockInfo*>(&feature, &FeatureListener::OnChange));
    int managerChanges = 0;
    Unlocks().OnChangeEvent().Add([&managerChanges] { ++managerChanges; });
    m_Announced.clear();
    PassMap(103);
    PassMap(103);
    // Without the tester flag this call opens nothing, so it must not add to any of the counts.
    Unlocks().WhiteUnLockAll();
    EXPECT_EQ(feature.opened, 1);
    EXPECT_EQ(std::count(m_Announced.begin(), m_Announced.end(), FixedRows::FlyingChestUnlock), 1);
    EXPECT_EQ(std::count(Unlocks().Record()->unLockIds.begin(), Unlocks().Record()->unLockIds.end(),
                         FixedRows::FlyingChestUnlock),
              1);
    // The manager's own event comes once for each announced row, however many rows one level
    // opens.
    EXPECT_EQ(managerChanges, static_cast<int>(m_Announced.size()));
}

TEST_F(UnLockMgrTest, PatchByLevelOpensTheLevelRowsUpToTheHighestWithoutTellingTheirListeners)
{
    StartGame();
    FeatureListener feature;
    Unlocks()
        .GetUnLockInfo(FixedRows::GiftUnlock)
        ->OnChangeEvent.Add(engine::Action<UnLockInfo*>(&feature, &FeatureListener::OnChange));
    // Fetched while the row is still locked, because the manager returns null for it once it is
    // open; the flag is read through this pointer at the end.
    UnLockInfo* diamondDungeon = Unlocks().GetUnLockInfo(1007); // level 106, after 1040 (level 105)
    m_Announced.clear();
    m_AnnouncedOpen.clear();
    Unlocks().Patch(105);
    std::vector<std::int32_t> expected;
    // Unlike an event, a patch takes each level row up to and including 105, and opens them in
    // table order.
    for (const FunctionUnlockTable* row : UnlockRows())
        if (row->UnlockConditionType == 1002 && row->UnlockConditionId <= 105) expected.push_back(row->Id);
    EXPECT_EQ(m_Announced, expected);
    for (const std::int32_t id : expected)
    {
        EXPECT_TRUE(Unlocks().IdIsUnLock(id)) << id;
        EXPECT_EQ(Unlocks().GetUnLockInfo(id), nullptr) << id;
    }
    EXPECT_FALSE(Unlocks().IdIsUnLock(1007)) << "level 106";
    EXPECT_NE(Unlocks().GetUnLockInfo(1007), nullptr);
    // The gift row was opened and announced, yet the listener on its info was not called: a patch
    // speaks only through the announcement.
    EXPECT_EQ(feature.opened, 0);
    // The announcement carries an open info, so the slots that check the flag open too.
    EXPECT_EQ(m_AnnouncedOpen, std::vector<bool>(expected.size(), true));
    Unlocks().Patch(105);
    EXPECT_EQ(m_Announced.size(), expected.size()) << "a second patch finds nothing left";
    // A dependent of a patched row opens on its own event.
    PassMap(106);
    // Its prerequisite 1040 was opened by the patch and not by an event, and must count as open
    // all the same.
    EXPECT_TRUE(Unlocks().IdIsUnLock(1007));
    EXPECT_TRUE(diamondDungeon->UnLock);
}

TEST_F(UnLockMgrTest, PatchByMainTasksAsksOnlyForMainTaskRows)
{
    AllFinished tasks;
    Unlocks().Patch(tasks);
    std::vector<std::int32_t> expected;
    // Type 1026 marks the rows that depend on a main task. Their condition values, in table order,
    // are the only ids the patch may ask for.
    for (const FunctionUnlockTable* row : UnlockRows())
        if (row->UnlockConditionType == 1026) expected.push_back(row->UnlockConditionId);
    EXPECT_EQ(tasks.asked, expected);
    // Every answer was yes, so each row asked about must have opened, and no other.
    EXPECT_EQ(m_Announced.size(), expected.size());
}

TEST_F(UnLockMgrTest, TheTesterUnlockOpensEveryRowOthersNothing)
{
    // The flag is off here, so the call must do nothing.
    Unlocks().WhiteUnLockAll();
    EXPECT_TRUE(m_Announced.empty());
    LumoFrameWork::GameConfig::IsWhiteTicket = true;
    Unlocks().WhiteUnLockAll();
    // The flag is global and is cleared before the checks, so a failing one cannot leave it set.
    LumoFrameWork::GameConfig::IsWhiteTicket = false;
    EXPECT_TRUE(Unlocks().AllUnLockInfos().empty());
    EXPECT_EQ(m_Announced.size(), UnlockRows().size());
    EXPECT_EQ(std::set<std::int32_t>(m_Announced.begin(), m_Announced.end()).size(), m_Announced.size());
    // 1007 comes before its prerequisite 1040: pending first, opened with it.
    const auto at = [this](std::int32_t id) { return std::find(m_Announced.begin(), m_Announced.end(), id); };
    // Rows are taken in table order, so 1007 first goes to the pending list. It is announced right
    // after 1040, ahead of the rows that follow.
    EXPECT_EQ(at(1007), at(1040) + 1);
    EXPECT_TRUE(Pending().empty());
}

// Every feature the code consults opens through its chain on the real content: the start
// event, then every level passed once in order, as the stage and the map manager send them.
TEST_F(UnLockMgrTest, TheContentChainOpensEveryFeatureAfterItsPrerequisite)
{
    StartGame();
    for (const MonsterRefreshTable* level : *Tables().GetTables<MonsterRefreshTable>())
        PassMap(level->Id);
    const std::vector<std::int32_t>& open = Unlocks().Record()->unLockIds;
    EXPECT_EQ(m_Announced, open);
    EXPECT_EQ(std::set<std::int32_t>(open.begin(), open.end()).size(), open.size());
    // Maps each opened id to its place in the opening order, so that a row can be compared with
    // its prerequisite.
    std::map<std::int32_t, std::size_t> position;
    for (std::size_t i = 0; i < open.size(); ++i)
        position[open[i]] = i;
    for (const FixedRows::Row& fixed : FixedRows::All())
    {
        if (fixed.table == "FunctionUnlockTable")
        {
            EXPECT_TRUE(Unlocks().IdIsUnLock(fixed.id)) << fixed.id << " (" << fixed.reader << ")";
        }
    }
    for (const FunctionUnlockTable* row : UnlockRows())
    {
        // Must come before the lookups below: indexing a map with a missing id would insert it at
        // position 0.
        ASSERT_TRUE(position.count(row->Id)) << row->Id << " never opens";
        // BigType holds the id of the prerequisite row, and -1 means that there is none.
        if (row->BigType != -1)
        {
            EXPECT_GT(position[row->Id], position[row->BigType]) << row->Id;
        }
    }
    EXPECT_TRUE(Pending().empty());
}

TEST_F(UnLockMgrTest, TheRecordReadsBackAndAnUnchangedRecordIsNotWrittenAgain)
{
    StartGame();
    PassMap(103);
    // A copy, since the restart below replaces or refills the record it is compared with.
    const NetUnlock before = *Unlocks().Record();
    Unlocks().SaveNetData();
    const std::string stored = StoredRecord(GameEnum::NetType::UnLockMgr);
    // rfind with position 0 can match only at the very start, so this tests the beginning of the
    // stored text.
    EXPECT_EQ(stored.rfind("{\"unLockIds\":[1001,", 0), 0u) << stored;
    // Marked by hand: a second save without a change leaves it alone.
    StoreRecord(GameEnum::NetType::UnLockMgr, stored + " ");
    Unlocks().SaveNetData();
    EXPECT_EQ(StoredRecord(GameEnum::NetType::UnLockMgr), stored + " ");
    Restart();
    EXPECT_EQ(Unlocks().Record()->unLockIds, before.unLockIds);
    EXPECT_EQ(Unlocks().Record()->selftUnLockButPreNotUnlockIds, before.selftUnLockButPreNotUnlockIds);
    // After a restart only the rows not yet opened get an info.
    EXPECT_EQ(Unlocks().AllUnLockInfos().size(), UnlockRows().size() - before.unLockIds.size());
}

// The guide reads the real manager through its unlock source: a group starts when the row of
// its first step opens (group 1 on 1029, a start row), and not before.
TEST_F(UnLockMgrTest, TheGuideStartsAGroupWhenItsUnlockOpens)
{
    GuideMgr guide;
    Injection::Injector injector(Context());
    injector.Inject(&guide);
    // Set before InitNetData(), so that the guide has its unlock source when it sets up its
    // groups.
    guide.unLockMgr = &Unlocks();
    guide.InitNetData({});
    ASSERT_TRUE(guide.Inited());
    GuideGroupInfo* first = guide.GetGuideGroupInfo(1);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsRunning());
    testing_support::LogCapture log; // no step targets exist here
    StartGame();
    EXPECT_TRUE(first->IsRunning());
    EXPECT_EQ(guide.CurGuideGroupInfo(), first);
    // Ends the guide while the manager it points to still exists.
    guide.Dispose();
}

TEST_F(UnLockMgrTest, AfterDisposeTheTaskChannelsNoLongerReachTheInfos)
{
    Unlocks().Dispose();
    // The start event would normally open several rows; with the manager disposed, no announcement
    // may come.
    StartGame();
    EXPECT_TRUE(m_Announced.empty());
}

} // namespace
} // namespace player_test
