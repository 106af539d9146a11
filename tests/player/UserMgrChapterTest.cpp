/*
 * Checks how the player manager builds, selects, drives and saves its dungeon chapters. The tests
 * act through User() and compare the saved entries in NetUserInfo's ChapterInfos with the runtime
 * ChapterInfo objects. The Calls list of the test chapters shows which chapter methods ran and in
 * what order, and a connected counter shows when the change event was raised. The last test stores
 * a record before it calls Load, so its fixture turns off loading at set-up.
 */
#include "PlayerFixture.h"

#include "core/save/RecordJson.h"
#include "support/LogCapture.h"
#include "tables/rows/MapTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace player_test
{
namespace
{

using NetType = GameEnum::NetType;

// The cast is unchecked, so the chapter must really be a TestChapterInfo and not null.
TestChapterInfo& AsTest(ChapterInfo* info)
{
    return *static_cast<TestChapterInfo*>(info);
}

class UserMgrChapterTest : public PlayerFixture
{
protected:
    bool UsesExtraManagers() const override { return false; }
};

TEST_F(UserMgrChapterTest, AFirstRunMakesOneSavedChapterAndOneModelPerMapRow)
{
    const TableRows<MapTable> rows = Tables().GetTables<MapTable>();
    ASSERT_TRUE(rows && !rows->empty());
    const std::vector<NetChapterData>& saved = User().GetNetUserInfo()->ChapterInfos;
    ASSERT_EQ(saved.size(), rows->size());
    ASSERT_EQ(User().ChapterInfos().size(), rows->size());
    for (std::size_t i = 0; i < rows->size(); ++i)
    {
        EXPECT_EQ(saved[i].Id, (*rows)[i]->Id);
        EXPECT_EQ(saved[i].RelationTableName, (*rows)[i]->TableName + "ChapterInfo");
        ChapterInfo* info = User().ChapterInfos()[i].get();
        EXPECT_EQ(info->Id(), (*rows)[i]->Id);
        // The addresses are equal, not just the values: a runtime chapter works on the saved entry
        // itself, so a write through Record() is in the record at the next save.
        EXPECT_EQ(&info->Record(), &saved[i]);
        // Made with its own selected level, so it loads that level's monsters.
        EXPECT_EQ(AsTest(info).Calls, (std::vector<std::string>{"ChangeCurSelectLevelId:0"}));
    }
    EXPECT_EQ(User().CurChapterInfo(), nullptr);
}

TEST_F(UserMgrChapterTest, TheOperationsOnTheCurrentChapterEachRaiseTheChapterEvent)
{
    int changes = 0;
    const engine::Connection c = User().OnChapterInfoChangeEvent.Connect([&changes] { ++changes; });

    // Nothing selected: nothing happens (logged where only a run should call).
    {
        testing_support::LogCapture log;
        User().SetCurChapterInfoFinishLevel();
        User().SetCurChapterInfoFinishLevelCurWave();
        User().BackChapterKey();
        User().CurChapterInfoNextWave();
        User().SelectChapterInfo(nullptr);
        // Two of the five calls log an error, the other three return silently.
        EXPECT_EQ(log.ErrorCount(), 2u);
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(User().CurChapterInfo(), nullptr);

    ChapterInfo* gold = User().GetChapterInfo(120);
    ASSERT_NE(gold, nullptr);
    TestChapterInfo& chapter = AsTest(gold);
    // Building the chapter already recorded its first ChangeCurSelectLevelId, which would spoil
    // the exact list compared below.
    chapter.Calls.clear();
    chapter.Wave = 2;
    User().SelectChapterInfo(gold);
    EXPECT_EQ(User().CurChapterInfo(), gold);
    EXPECT_EQ(chapter.Wave, 0); // played before: starts again at wave 0
    EXPECT_EQ(changes, 1);

    User().CurChapterInfoNextWave();
    User().CurChapterInfoNextWave();
    User().CurChapterInfoNextWave(); // the last wave: no event
    // Selecting gave 1 and three wave calls added only 2, as the third never reaches NextWave.
    EXPECT_EQ(changes, 3);
    User().SetCurChapterInfoFinishLevelCurWave();
    EXPECT_EQ(changes, 3);
    User().SetCurChapterInfoFinishLevel();
    User().BackChapterKey();
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(chapter.Calls,
              (std::vector<std::string>{"ResetAllWave", "NextWave", "NextWave", "SetLevelCurWaveFinish",
                                        "SetLevelFinish", "AutoChangeCurMaxLevelId", "BackKey"}));

    // The level arrows of a dungeon by id; an unknown id does nothing.
    User().NextChapterLevel(120);
    User().NextChapterLevel(120);
    User().PreChapterLevel(120);
    User().PreChapterLevel(999);
    // Level 0 goes up twice and down once, so 1; those three steps take the events from 5 to 8.
    EXPECT_EQ(gold->CurSelectLevelId(), 1);
    EXPECT_EQ(changes, 8);

    // Setting the current chapter directly resets its waves without an event.
    User().SetCurChapterInfo(User().GetChapterInfo(110));
    EXPECT_EQ(AsTest(User().CurChapterInfo()).Calls.back(), "ResetAllWave");
    EXPECT_EQ(changes, 8);
}

TEST_F(UserMgrChapterTest, TheChaptersReadBackAfterARestart)
{
    User().NextChapterLevel(130);
    User().NextChapterLevel(130);
    User().GetChapterInfo(130)->Record().MaxFloor = 7;
    Restart();
    ChapterInfo* relics = User().GetChapterInfo(130);
    ASSERT_NE(relics, nullptr);
    EXPECT_EQ(relics->CurSelectLevelId(), 2);
    EXPECT_EQ(relics->Record().MaxFloor, 7);
    // A single call with the saved level 2 shows a newly made chapter that took its level from the
    // record, not from a replay of the two steps.
    EXPECT_EQ(AsTest(relics).Calls, (std::vector<std::string>{"ChangeCurSelectLevelId:2"}));
}

class UserMgrSavedChapterTest : public UserMgrChapterTest
{
protected:
    // Leaves the test time to store its own record before the first load.
    bool LoadOnSetUp() const override { return false; }
};

TEST_F(UserMgrSavedChapterTest, ASavedChapterWhoseClassIsGoneStaysInTheRecordUnchanged)
{
    // The fields stand in the order the record writer uses, because the test later searches the
    // saved text for this exact string.
    const std::string gone =
        R"({"Id":150,"RelationTableName":"RetiredInstanceChapterInfo","UnLock":true,"TodayAdCount":1,)"
        R"("LastResetTime":5,"CurMaxLevelId":3,"CurSelectLevelId":2,"MaxAtk":1.5,"MaxFloor":4})";
    StoreRecord(NetType::UserMgr,
                R"({"IsFirstLogin":false,"ChapterInfos":[)" + gone +
                    R"(,{"Id":120,"RelationTableName":"GoldInstanceChapterInfo","CurSelectLevelId":1}]})");
    testing_support::LogCapture log;
    Load();
    EXPECT_TRUE(log.HasError("RetiredInstanceChapterInfo"));
    // Saved chapters exist: no new ones for the map rows.
    ASSERT_EQ(User().GetNetUserInfo()->ChapterInfos.size(), 2u);
    // Two entries are saved but one chapter runs, so an index into ChapterInfos() need not match
    // the index in the record; look chapters up by id.
    ASSERT_EQ(User().ChapterInfos().size(), 1u);
    EXPECT_EQ(User().ChapterInfos()[0]->Id(), 120);
    EXPECT_EQ(User().GetChapterInfo(150), nullptr);

    SaveAll();
    EXPECT_NE(StoredRecord(NetType::UserMgr).find(gone), std::string::npos);
}

} // namespace
} // namespace player_test
