/*
 * Checks what the red-point manager stores and what it brings back. Changes arrive through the
 * broadcast event, SaveNetData writes the list of lit keys to the fixture's settings, and a second
 * manager made on the same settings stands for a restart. Counts are not stored, so a restored key
 * comes back as 1. Loading must come first: until then the manager has no tree, hears no reports
 * and writes nothing.
 */
#include "RedPointFixture.h"

#include "core/events/EventManager.h"
#include "ui/redpoint/RedPointKeyMap.h"
#include "ui/redpoint/RedPointNode.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using LumoFrameWork::EventManager;
using redpoint_test::RedPointFixture;

using RedPointSaveTest = RedPointFixture;

TEST_F(RedPointSaveTest, AFreshPlayerStartsWithNothingLit)
{
    auto mgr = MakeLoaded();
    ASSERT_TRUE(mgr->Record().has_value());
    EXPECT_TRUE(mgr->Record()->HaveRedKeys.empty());
    EXPECT_EQ(mgr->RootNode()->RedNum(), 0);
    mgr->Dispose();
}

TEST_F(RedPointSaveTest, TheRecordIsTheListOfLitKeysInTheOrderTheyWereLit)
{
    auto mgr = MakeLoaded();
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.Sign.Item3", 1);
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.MainTask", 2);
    mgr->SaveNetData();
    // The count of 2 leaves no trace in the text; a key is either listed or not.
    EXPECT_EQ(StoredText(), R"({"HaveRedKeys":["Game.Sign.Item3","Game.MainTask"]})");
    mgr->Dispose();
}

TEST_F(RedPointSaveTest, ARestartLightsTheSavedKeysAgain)
{
    {
        auto first = MakeLoaded();
        EventManager::RedPointChangeEvent.BroadCastEvent("Game.Sign.Item2", 3);
        EventManager::RedPointChangeEvent.BroadCastEvent("Game.DailTask.Item10", 1);
        // An equipment key: its node comes later, from the hub screen.
        EventManager::RedPointChangeEvent.BroadCastEvent("Game.Gloop.Player.Arms.Better.1001", 1);
        RedPointKeyMap equipment;
        equipment.TryAdd("Game.Gloop.Player.Arms.Better.1001", RedPointConst::RedPointType::NormalRed);
        first->AppendNode(&equipment);
        // Reported again now that the node exists. The list read back below holds the key once, so
        // a repeat adds no duplicate.
        EventManager::RedPointChangeEvent.BroadCastEvent("Game.Gloop.Player.Arms.Better.1001", 1);
        first->SaveNetData();
        // The first manager must stop listening before the second is made, or both would react to
        // the same events.
        first->Dispose();
    }

    auto second = MakeLoaded();
    EXPECT_EQ(second->Record()->HaveRedKeys,
              (std::vector<std::string>{"Game.Sign.Item2", "Game.DailTask.Item10",
                                        "Game.Gloop.Player.Arms.Better.1001"}));
    // Every saved key whose node exists is set to 1.
    EXPECT_EQ(second->FindNode("Game.Sign.Item2")->RedNum(), 1);
    EXPECT_EQ(second->FindNode("Game.DailTask")->RedNum(), 1);
    // One each for Sign.Item2 and DailTask.Item10. The 3 reported earlier is not restored, and the
    // equipment key has no node to count.
    EXPECT_EQ(second->RootNode()->RedNum(), 2);
    EXPECT_TRUE(second->GeRedPointActive("Game.Sign"));
    EXPECT_TRUE(second->GeRedPointActive("Game.DailTask.Item10"));
    EXPECT_FALSE(second->GeRedPointActive("Game.DailTask.Item1"));
    // The equipment key stays listed without a count until its node is appended and reported.
    EXPECT_EQ(second->FindNode("Game.Gloop.Player.Arms.Better.1001"), nullptr);
    // The answer comes from the list of lit keys, so a parent of a listed key is active even
    // without a node.
    EXPECT_TRUE(second->GeRedPointActive("Game.Gloop.Player.Arms"));
    RedPointKeyMap equipment;
    equipment.TryAdd("Game.Gloop.Player.Arms.Better.1001", RedPointConst::RedPointType::NormalRed);
    second->AppendNode(&equipment);
    // Appending builds the node but does not turn the saved key into a count.
    EXPECT_EQ(second->FindNode("Game.Gloop.Player.Arms.Better.1001")->RedNum(), 0);
    second->Dispose();
}

TEST_F(RedPointSaveTest, SavingTwiceWithoutAChangeWritesOnce)
{
    auto mgr = MakeLoaded();
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.MainTask", 1);
    mgr->SaveNetData();
    ASSERT_FALSE(StoredText().empty());
    // With the stored text removed, a second write would show up as text coming back.
    DeleteStored();
    mgr->SaveNetData();
    EXPECT_TRUE(StoredText().empty());

    EventManager::RedPointChangeEvent.BroadCastEvent("Game.MainTask", 0);
    mgr->SaveNetData();
    // When the last key goes dark an empty list is written, which replaces the older record.
    EXPECT_EQ(StoredText(), R"({"HaveRedKeys":[]})");
    mgr->Dispose();
}

TEST_F(RedPointSaveTest, NothingIsSavedBeforeTheRecordHasLoaded)
{
    // Made by hand because MakeLoaded would also load the record, and this test needs the state
    // before that.
    RedPointSystemMgr mgr;
    Injection::Injector injector(m_Context);
    mgr.InjectMembers(injector);
    mgr.SaveNetData();
    EXPECT_TRUE(StoredText().empty());
    EXPECT_FALSE(mgr.Inited());
    EXPECT_EQ(mgr.RootNode(), nullptr);
    // No tree and no subscription yet: a report reaches no one.
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.MainTask", 1);
    EXPECT_FALSE(mgr.GeRedPointActive("Game.MainTask"));
}

TEST_F(RedPointSaveTest, TheInitFinishedEventRunsBeforeTheCallback)
{
    RedPointSystemMgr mgr;
    Injection::Injector injector(m_Context);
    mgr.InjectMembers(injector);
    std::vector<std::string> order;
    // Added before InitNetData, which raises the event and runs the callback within the call.
    mgr.InitFinishEvent().Add([&order] { order.push_back("event"); });
    mgr.InitNetData([&order] { order.push_back("callback"); });
    EXPECT_EQ(order, (std::vector<std::string>{"event", "callback"}));
    mgr.Dispose();
}

} // namespace
