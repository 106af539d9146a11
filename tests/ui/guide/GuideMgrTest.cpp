/*
 * Drives GuideMgr from its start to the end of a group and compares the ordered list of events it
 * causes with the expected one. A test sets which features are unlocked and what record is stored,
 * makes the guide, registers the tap targets and then calls InitNetData, which can start or resume
 * a group within the call. Taps and unlock reports move it on from there. m_Events keeps growing
 * until it is cleared, so tests clear it before the step they look at. Progress is read from
 * netGuideData or from the stored record.
 */
#include "GuideFixture.h"

#include "core/GameConfig.h"
#include "support/SignalTestPeer.h"
#include "support/LogCapture.h"
#include "tables/rows/GuideTable.h"
#include "ui/guide/GuideGroupInfo.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using guide_test::GuideFixture;
using Events = std::vector<std::string>;

class GuideMgrTest : public GuideFixture
{
protected:
    // Group 1's feature unlocked, its targets registered, the guide loaded.
    GuideMgr& StartGroup1(const std::string& record = {})
    {
        // The record, the unlock and the targets have to be in place before InitNetData, which can
        // open the first step before it returns. An empty string stores nothing and leaves the
        // settings as they are.
        if (!record.empty()) StoreRecord(record);
        m_Unlock.AddUnlocked(1001);
        MakeGuide();
        RegisterTargets();
        bool called = false;
        m_Guide->InitNetData([&called] { called = true; });
        EXPECT_TRUE(called);
        return *m_Guide;
    }

    std::vector<std::int32_t> Finished() const { return m_Guide->netGuideData->HavedFinishs; }
};

TEST_F(GuideMgrTest, AFreshPlayerStartsGroup1AtOnceWhenItsFeatureIsUnlocked)
{
    StartGroup1();
    EXPECT_EQ(m_Events.Events(), (Events{"redirect:0", "open:T101"}));
    EXPECT_EQ(m_Guide->netGuideData->CurGuideGroupId, 1);
    EXPECT_EQ(m_Guide->netGuideData->CurGuideStepId, 101);
    EXPECT_TRUE(m_Guide->Inited());
}

TEST_F(GuideMgrTest, ALockedGroupStartsWhenTheUnlockManagerReportsTheUnlock)
{
    m_Unlock.AddLocked(1001);
    MakeGuide();
    RegisterTargets();
    m_Guide->InitNetData({});
    EXPECT_TRUE(m_Events.Events().empty());
    m_Unlock.Unlock(1001);
    EXPECT_EQ(m_Events.Events(), (Events{"redirect:0", "open:T101"}));
    // The unlocked entry is let go: a second report finds nobody.
    m_Events.Clear();
    engine::SignalTestPeer::Raise(m_Unlock.Entry(1001)->OnChangeEvent, m_Unlock.Entry(1001));
    EXPECT_TRUE(m_Events.Events().empty());
}

// The group of a lost boss fight is the battle's to start: not by its feature's unlock, not by a
// resume at start, only when asked.
TEST_F(GuideMgrTest, TheBossFailGroupStartsOnlyWhenAsked)
{
    m_Unlock.AddLocked(1021);
    StartGroup1();
    // Feature 1021 belongs to group 21, whose first step is 2101; its unlock must leave the
    // running group 1 and the event list unchanged.
    m_Unlock.Unlock(1021);
    EXPECT_EQ(m_Events.Events(), (Events{"redirect:0", "open:T101"}));
    m_Events.Clear();
    m_Guide->ActiveGuideGroupManual(GuideMgr::FirstBossFailGroup);
    EXPECT_EQ(m_Events.Events(), (Events{"redirect:0", "open:T2101"}));
    EXPECT_EQ(m_Guide->netGuideData->CurGuideGroupId, GuideMgr::FirstBossFailGroup);
}

TEST_F(GuideMgrTest, TheBossFailGroupLeftHalfwayWaitsForTheNextLostBossFight)
{
    m_Unlock.AddUnlocked(1021);
    // Group 1 is listed as finished, so its unlocked feature cannot start it and an event here
    // would come from group 21. The saved step 2102 is not taken up later either: asking for the
    // group opens 2101.
    StartGroup1(R"({"CurGuideGroupId":21,"CurGuideStepId":2102,"HavedFinishs":[1]})");
    EXPECT_TRUE(m_Events.Events().empty());
    m_Guide->ActiveGuideGroupManual(GuideMgr::FirstBossFailGroup);
    EXPECT_EQ(m_Events.Events(), (Events{"redirect:0", "open:T2101"}));
}

TEST_F(GuideMgrTest, ALeftGroupResumesAtItsLastCheckpoint)
{
    struct Case
    {
        int saved;
        int resumedAt;
    };
    // Checkpoints 103 (restart at 101) and 106 (restart at 104).
    const Case cases[] = {{108, 104}, {107, 104}, {106, 101}, {104, 101}, {103, 101}, {101, 101}, {0, 101}};
    // A checkpoint counts once the saved step lies past it. 107 is past 106 and resumes at 104,
    // while 106 itself is past 103 alone and goes back to 101; 103, 101 and 0 have passed none and
    // begin at 101.
    for (const Case& c : cases)
    {
        m_Events.Clear();
        StoreRecord(R"({"CurGuideGroupId":1,"CurGuideGroupFinished":false,"CurGuideStepId":)" +
                    std::to_string(c.saved) + "}");
        StartGroup1();
        EXPECT_EQ(m_Events.Events(), (Events{"redirect:0", "open:T" + std::to_string(c.resumedAt)}))
            << c.saved;
        EXPECT_EQ(m_Guide->netGuideData->CurGuideStepId, c.resumedAt) << c.saved;
    }
}

TEST_F(GuideMgrTest, AFinishedOrOtherSavedGroupDoesNotResume)
{
    StartGroup1(
        R"({"CurGuideGroupId":1,"CurGuideGroupFinished":true,"CurGuideStepId":104,"HavedFinishs":[1]})");
    EXPECT_TRUE(m_Events.Events().empty());
    EXPECT_TRUE(m_Guide->GetGuideGroupInfo(1)->Finished);
}

TEST_F(GuideMgrTest, AResumeWhoseRestartStepIsMissingEndsTheGroup)
{
    m_Unlock.AddUnlocked(1003);
    // Group 1 is unlocked and unfinished, but the record names group 3, so that group is dealt
    // with: it is closed with no step opened, and the saved step stays 303.
    StartGroup1(R"({"CurGuideGroupId":3,"CurGuideStepId":303})");
    EXPECT_EQ(m_Events.Events(), (Events{"close"}));
    EXPECT_TRUE(m_Guide->GetGuideGroupInfo(3)->Finished);
    EXPECT_EQ(Finished(), (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(m_Guide->netGuideData->CurGuideGroupFinished);
    EXPECT_EQ(m_Guide->netGuideData->CurGuideStepId, 303);
}

TEST_F(GuideMgrTest, ATapOnTheStepsTargetShowsTheNextStepAtOnce)
{
    StartGroup1();
    m_Events.Clear();
    Tap(1);
    EXPECT_EQ(m_Events.Events(), (Events{"hide", "block:1", "open:T102"}));
    EXPECT_EQ(m_Guide->netGuideData->CurGuideStepId, 102);
    // The picture of a rectangle step on a 200 × 100 target.
    EXPECT_FLOAT_EQ(m_LastData.Rect.x, 200.0f);
    EXPECT_FLOAT_EQ(m_LastData.Rect.y, 100.0f);
}

TEST_F(GuideMgrTest, ATapOnAnyOtherControlDoesNothing)
{
    StartGroup1();
    m_Events.Clear();
    Tap(3);
    Tap(6);
    RunFrames(5);
    EXPECT_TRUE(m_Events.Events().empty());
    EXPECT_EQ(CurrentStep(), 101);
}

TEST_F(GuideMgrTest, ADelayedStepShowsAfterItsWaitEvenWhileTheGameIsPaused)
{
    StartGroup1();
    Tap(1);
    m_Events.Clear();
    // Paused before the tap, so the whole wait of step 103 passes with the timer stopped. The step
    // is still hidden after 24 frames and open after 12 more.
    m_Timer.Pause(true);
    Tap(2);
    EXPECT_EQ(m_Events.Events(), (Events{"hide", "block:1"}));
    EXPECT_TRUE(m_Guide->IsNextGuidePending());
    // A second tap while the step waits would skip a step: it is not counted.
    Tap(2);
    RunFrames(24);
    EXPECT_EQ(m_Events.Events(), (Events{"hide", "block:1"}));
    RunFrames(12);
    EXPECT_EQ(m_Events.Events(), (Events{"hide", "block:1", "open:T103"}));
    EXPECT_EQ(CurrentStep(), 103);
}

TEST_F(GuideMgrTest, ANextTargetInAListIsLocatedFirst)
{
    StartGroup1(R"({"CurGuideGroupId":1,"CurGuideStepId":0})");
    Tap(1);
    Tap(2);
    RunFrames(40);
    m_Events.Clear();
    // The next command, 4, is announced first and its step opens in the frames after, which leaves
    // a list time to bring the row into place.
    Tap(3);
    EXPECT_EQ(m_Events.Events(), (Events{"hide", "block:1", "locate:4"}));
    RunFrames(2);
    EXPECT_EQ(m_Events.Events(), (Events{"hide", "block:1", "locate:4", "open:T104"}));
}

TEST_F(GuideMgrTest, TheLastTapFinishesTheGroupOnce)
{
    StartGroup1(R"({"CurGuideGroupId":21,"CurGuideStepId":0})");
    EXPECT_TRUE(m_Events.Events().empty());
    m_Guide->ActiveGuideGroupManual(21);
    EXPECT_EQ(m_Events.Events(), (Events{"redirect:0", "open:T2101"}));
    Tap(1);
    m_Events.Clear();
    Tap(3);
    // No next step, so input is not blocked.
    EXPECT_EQ(m_Events.Events(), (Events{"hide", "close"}));
    EXPECT_EQ(Finished(), (std::vector<std::int32_t>{21}));
    EXPECT_TRUE(m_Guide->netGuideData->CurGuideGroupFinished);
    EXPECT_EQ(m_Guide->netGuideData->CurGuideStepId, 2102);

    m_Events.Clear();
    Tap(3);
    // Neither the further tap nor the request starts the finished group again or lists it a second
    // time; the two together raise a single hide.
    m_Guide->ActiveGuideGroupManual(21);
    EXPECT_EQ(m_Events.Events(), (Events{"hide"}));
    EXPECT_EQ(Finished(), (std::vector<std::int32_t>{21}));
}

TEST_F(GuideMgrTest, TapsBeforeAGroupRunsDoNotMoveIt)
{
    m_Unlock.AddLocked(1001);
    MakeGuide();
    RegisterTargets();
    m_Guide->InitNetData({});
    // The current step reads 101 before the group runs. If these taps counted, the unlock would
    // open a later step than 101.
    Tap(1);
    Tap(1);
    RunFrames(3);
    EXPECT_TRUE(m_Events.Events().empty());
    EXPECT_EQ(CurrentStep(), 101);
    m_Unlock.Unlock(1001);
    EXPECT_EQ(m_Events.Events(), (Events{"redirect:0", "open:T101"}));
}

TEST_F(GuideMgrTest, AGroupWhosePrerequisiteIsUnfinishedIsNotStartedByItsUnlock)
{
    m_Unlock.AddLocked(1002);
    StartGroup1();
    m_Events.Clear();
    // Group 2 has group 1 as its prerequisite, which is running but not finished. A start by hand
    // passes over that check.
    m_Unlock.Unlock(1002);
    EXPECT_TRUE(m_Events.Events().empty());
    // It can still be started by hand.
    m_Guide->ActiveGuideGroupManual(2);
    EXPECT_EQ(m_Events.Events(), (Events{"redirect:0", "open:T201"}));
}

TEST_F(GuideMgrTest, AGroupIsDroppedWhenItsConditionIsMetBeforeItsPrerequisite)
{
    m_Unlock.AddLocked(1002);
    StartGroup1();
    m_Events.Clear();
    // This finishes group 2 for good while group 1 is still running: it enters the finished list
    // without showing a step, so the later unlock and the manual start open nothing.
    m_Unlock.ConditionMetButPreLocked(1002);
    EXPECT_TRUE(m_Events.Events().empty());
    EXPECT_TRUE(m_Guide->GetGuideGroupInfo(2)->Finished);
    EXPECT_EQ(Finished(), (std::vector<std::int32_t>{2}));
    m_Unlock.Unlock(1002);
    m_Guide->ActiveGuideGroupManual(2);
    EXPECT_TRUE(m_Events.Events().empty());
}

TEST_F(GuideMgrTest, ProgressIsSavedAndResumedAfterARestart)
{
    StartGroup1();
    // Six taps lead from step 101 to 107, each on the command its step waits for. The 40 frames
    // let a delayed step open, since a tap made during the wait would not count.
    for (int command : {1, 2, 3, 4, 5, 3})
    {
        Tap(command);
        RunFrames(40);
    }
    ASSERT_EQ(CurrentStep(), 107);
    m_Guide->SaveNetData();
    EXPECT_EQ(StoredRecord(), R"({"Finished":false,"CurGuideGroupId":1,"CurGuideGroupFinished":false,)"
                              R"("CurGuideStepId":107,"HavedFinishs":[]})");

    // The next run: checkpoint 106 lies before 107, so the group starts again at 104.
    m_Events.Clear();
    MakeGuide();
    RegisterTargets();
    m_Guide->InitNetData({});
    EXPECT_EQ(m_Events.Events(), (Events{"redirect:0", "open:T104"}));
}

TEST_F(GuideMgrTest, SavingTwiceWithoutAChangeWritesOnce)
{
    StartGroup1();
    m_Guide->SaveNetData();
    ASSERT_FALSE(StoredRecord().empty());
    // With the record deleted, a second write would show; it stays empty because nothing changed
    // since the last save. The tap then moves the step to 102, and saving writes again.
    m_Settings.DeleteKey(GameHelper::GetGetUrl(GameEnum::NetType::GuideMgr));
    m_Guide->SaveNetData();
    EXPECT_TRUE(StoredRecord().empty());
    Tap(1);
    m_Guide->SaveNetData();
    EXPECT_NE(StoredRecord().find(R"("CurGuideStepId":102)"), std::string::npos);
}

TEST_F(GuideMgrTest, ATesterAccountNeverSeesTheGuide)
{
    // The flag is static, so it is put back right after the start, or it would carry over to later
    // tests. The guide stays finished afterwards and has no groups.
    LumoFrameWork::GameConfig::IsWhiteTicket = true;
    StartGroup1();
    LumoFrameWork::GameConfig::IsWhiteTicket = false;
    EXPECT_TRUE(m_Guide->Finished());
    EXPECT_TRUE(m_Guide->GuideGroupInfos().empty());
    m_Guide->ActiveGuideGroupManual(21);
    Tap(1);
    EXPECT_TRUE(m_Events.Events().empty());
    m_Guide->SaveNetData();
    EXPECT_NE(StoredRecord().find(R"("Finished":true)"), std::string::npos);
}

TEST_F(GuideMgrTest, TheGroupsWaitForTheUnlockManagerButTheCallbackDoesNot)
{
    guide_test::FakeUnLockMgr late;
    late.AddUnlocked(1001);
    MakeGuide();
    // Swapped in before InitNetData, so the guide waits for this manager, whose own InitNetData
    // has not run yet. The caller's callback runs at once, while the groups are built when the
    // manager gets ready.
    m_Guide->unLockMgr = &late;
    RegisterTargets();
    bool called = false;
    m_Guide->InitNetData([&called] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(m_Guide->GuideGroupInfos().empty());
    late.InitNetData({});
    EXPECT_EQ(m_Guide->GuideGroupInfos().size(), 6u);
    EXPECT_EQ(m_Events.Events(), (Events{"redirect:0", "open:T101"}));
    // The manager is a local and dies before the fixture's guide, so the guide must let go of it
    // here.
    m_Guide->Dispose();
}

TEST_F(GuideMgrTest, OnlyRowsOfGroups1To99AreBuiltInIdOrder)
{
    StartGroup1();
    std::vector<std::int32_t> ids;
    for (const auto& group : m_Guide->GuideGroupInfos())
        ids.push_back(group->GroupId);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 21}));
    EXPECT_EQ(m_Guide->GetGuideGroupInfo(1)->tables.size(), 8u);
    EXPECT_EQ(m_Guide->GetGuideGroupInfo(1)->keyTables.size(), 2u);
    EXPECT_EQ(m_Guide->GetGuideGroupInfo(2)->PreGuideGroupInfo, m_Guide->GetGuideGroupInfo(1));
    EXPECT_EQ(m_Guide->GetGuideGroupInfo(1)->PreGuideGroupInfo, nullptr);
    EXPECT_EQ(m_Guide->GetGuideGroupInfo(0), nullptr);
    EXPECT_EQ(m_Guide->GetGuideGroupInfo(150), nullptr);
    EXPECT_FALSE(m_Guide->CanSkipAd());
}

TEST_F(GuideMgrTest, AStepWithoutARegisteredTargetShowsNothingButItsTapStillCounts)
{
    m_Unlock.AddUnlocked(1001);
    MakeGuide();
    RegisterTargets({2, 3});
    // The button can be tapped, but the guide does not know it as a target: opening step 101 logs
    // an error and shows nothing, while the tap still leads to 102.
    GuideCommandItem* unregistered = MakeTarget(1);
    (void)unregistered;
    testing_support::LogCapture log;
    m_Guide->InitNetData({});
    EXPECT_TRUE(log.HasError(" 引导组id：1 引导id:101找不到对应的引导指令 "));
    EXPECT_EQ(m_Events.Events(), (Events{"redirect:0"}));
    Tap(1);
    EXPECT_EQ(m_Events.Events(), (Events{"redirect:0", "hide", "block:1", "open:T102"}));
}

TEST_F(GuideMgrTest, AStepWhoseCommandHasNoRowIsLogged)
{
    m_Unlock.AddUnlocked(1005);
    // Listens before the start, because the missing command row, 77, is already reported there;
    // starting group 5 by hand then logs a second error, for the step without a target.
    testing_support::LogCapture log;
    StartGroup1();
    EXPECT_TRUE(log.HasError("Table:501 找不到命令id：77"));
    m_Events.Clear();
    m_Guide->ActiveGuideGroupManual(5);
    EXPECT_TRUE(log.HasError(" 引导组id：5 引导id:501找不到对应的引导指令 "));
    EXPECT_EQ(m_Events.Events(), (Events{"redirect:0"}));
}

TEST_F(GuideMgrTest, ANextStepOutsideTheGroupEndsTheGroup)
{
    StartGroup1(R"({"CurGuideGroupId":4})");
    m_Guide->ActiveGuideGroupManual(4);
    m_Events.Clear();
    testing_support::LogCapture log;
    // Step 401 names 999 as its next step. Nothing can follow, so input is not blocked, and the
    // group ends as if 401 had been its last step.
    Tap(1);
    EXPECT_EQ(m_Events.Events(), (Events{"hide", "close"}));
    EXPECT_TRUE(log.HasError("step 401 of group 4 names next step 999, which is not in the group"));
    EXPECT_TRUE(m_Guide->GetGuideGroupInfo(4)->Finished);
    EXPECT_EQ(Finished(), (std::vector<std::int32_t>{4}));
}

TEST_F(GuideMgrTest, EveryShownStepIsTrackedAndATrackerFailureIsOnlyLogged)
{
    std::vector<std::string> tracked;
    m_Unlock.AddUnlocked(1001);
    MakeGuide();
    RegisterTargets();
    // Set before InitNetData, which already shows and tracks step 101. The call is noted before
    // the throw, so the failing step 102 is in the list too; the 8 is the number of steps in group
    // 1.
    m_Guide->GuideStepTracker = [&tracked](const std::string& name, std::int32_t step, std::int32_t total)
    {
        tracked.push_back(name + "/" + std::to_string(step) + "/" + std::to_string(total));
        if (step == 102) throw std::runtime_error("analytics down");
    };
    m_Guide->InitNetData({});
    testing_support::LogCapture log;
    Tap(1);
    EXPECT_EQ(tracked, (std::vector<std::string>{"guide101/101/8", "guide102/102/8"}));
    EXPECT_TRUE(log.HasError("analytics down"));
    EXPECT_EQ(m_Events.Events().back(), "open:T102");
}

TEST_F(GuideMgrTest, TargetsAreRegisteredOncePerCommandAndOnlyWhenStatic)
{
    MakeGuide();
    GuideCommandItem* first = MakeTarget(1);
    engine::GameObject* other = engine::GameObject::CreateUI("Second", m_Canvas);
    other->AddComponent<UIButton>();
    auto* second = other->AddComponent<GuideCommandItem>();
    second->CommandId = 1;
    engine::GameObject* cell = engine::GameObject::CreateUI("Cell", m_Canvas);
    cell->AddComponent<UIButton>();
    auto* reused = cell->AddComponent<GuideCommandItem>();
    reused->CommandId = 9;
    // AddCommand turns away targets that are not static, so command 9 stays without one. For
    // command 1 the first live target wins, and null is ignored.
    reused->IsStatic = false;

    m_Guide->AddCommand(first);
    m_Guide->AddCommand(second);
    m_Guide->AddCommand(reused);
    m_Guide->AddCommand(nullptr);
    EXPECT_EQ(m_Guide->GetCommandItem(1), first);
    EXPECT_EQ(m_Guide->GetCommandItem(9), nullptr);

    // A destroyed target reads as none and frees its command for another.
    engine::GameObject::Destroy(first->GetGameObject());
    m_App.RunFrames(1);
    EXPECT_EQ(m_Guide->GetCommandItem(1), nullptr);
    m_Guide->AddCommand(second);
    EXPECT_EQ(m_Guide->GetCommandItem(1), second);
}

TEST_F(GuideMgrTest, AListsTargetReplacesTheOneRegisteredForItsCommand)
{
    MakeGuide();
    GuideCommandItem* first = MakeTarget(1);
    engine::GameObject* other = engine::GameObject::CreateUI("Owned", m_Canvas);
    other->AddComponent<UIButton>();
    auto* owned = other->AddComponent<GuideCommandItem>();
    owned->CommandId = 1;
    m_Guide->AddCommand(first);
    // Unlike AddCommand, this takes the command over from a live target; null changes nothing.
    m_Guide->ReplaceCommand(owned);
    EXPECT_EQ(m_Guide->GetCommandItem(1), owned);
    // A plain registration still keeps the live one.
    m_Guide->AddCommand(first);
    EXPECT_EQ(m_Guide->GetCommandItem(1), owned);
    m_Guide->ReplaceCommand(nullptr);
    EXPECT_EQ(m_Guide->GetCommandItem(1), owned);
}

TEST_F(GuideMgrTest, ADisposedGuideHearsNothingMore)
{
    m_Unlock.AddLocked(1001);
    MakeGuide();
    RegisterTargets();
    m_Guide->InitNetData({});
    m_Guide->Dispose();
    m_Guide.reset();
    // The guide is gone by now; a subscription left after Dispose would call into a deleted object
    // here.
    m_Unlock.Unlock(1001);
    Tap(1);
    EXPECT_TRUE(m_Events.Events().empty());
}

TEST_F(GuideMgrTest, ReguideShowsTheCurrentStepAgain)
{
    StartGroup1();
    m_Events.Clear();
    m_Guide->Reguide();
    EXPECT_EQ(m_Events.Events(), (Events{"open:T101"}));
}

} // namespace
