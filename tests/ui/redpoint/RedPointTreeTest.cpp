/*
 * Drives a RedPointSystemMgr through its key registry, its node tree, its list of lit keys and its
 * callbacks. Counts arrive either as a broadcast of the static RedPointChangeEvent or as a direct
 * call to ChangeRedPointData. A count set on a leaf is summed into its ancestors, while the
 * reported key is listed in HaveRedKeys as long as its count is not zero. The tests read these two
 * results apart, because an inner key can be listed without moving a count. Callbacks write to one
 * recorder, so the sequence of events also shows that a leaf is called before its parent.
 */
#include "RedPointFixture.h"

#include "core/events/EventManager.h"
#include "ui/redpoint/RedPointConst.h"
#include "ui/redpoint/RedPointKeyMap.h"
#include "ui/redpoint/RedPointNode.h"
#include "ui/redpoint/RedPointSystemMgr.h"

#include "support/EventRecorder.h"
#include "support/LogCapture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using LumoFrameWork::EventManager;
using redpoint_test::RedPointFixture;
using Kind = RedPointConst::RedPointType;

// Watch binds callbacks that capture the fixture, so the manager is disposed in TearDown, while
// the recorder they write to still exists.
class RedPointTreeTest : public RedPointFixture
{
protected:
    void SetUp() override
    {
        RedPointFixture::SetUp();
        // The loaded manager holds 230 keys, where a bare RedPointSystemMgr has only the 50 fixed
        // ones, so tests can use family keys at once.
        m_Mgr = MakeLoaded();
    }
    void TearDown() override
    {
        // Ends the subscription to the static event while the base fixture is still up. In
        // AfterDisposeReportsReachNoOne this is the second call, so Dispose has to accept being
        // repeated.
        m_Mgr->Dispose();
        RedPointFixture::TearDown();
    }

    // Records "<node name>=<count>" each time the node's callback runs.
    void Watch(std::string_view key)
    {
        // The final true adds to the callbacks already on the node, where false would replace
        // them. NodeName is just the last part of the key, so Game.Sign.Item2 with a count of 3 is
        // recorded as Item2=3.
        m_Mgr->SetRedPointNodeCallBack(
            key,
            [this](RedPointNode* node)
            { m_Calls.Record(node->NodeName() + "=" + std::to_string(node->RedNum())); },
            true);
    }

    // Gives -999 for a key without a node, so that a missing node cannot pass for one whose count
    // is 0.
    int Count(std::string_view key) const
    {
        const RedPointNode* node = m_Mgr->FindNode(key);
        return node == nullptr ? -999 : node->RedNum();
    }

    // A reference into the manager's own record, with keys in the order they were lit; it follows
    // later reports and is valid only while the manager lives.
    const std::vector<std::string>& Lit() const { return m_Mgr->Record()->HaveRedKeys; }

    std::unique_ptr<RedPointSystemMgr> m_Mgr;
    testing_support::EventRecorder m_Calls;
};

TEST_F(RedPointTreeTest, TheRegistryHoldsTheFixedKeysThenTheFourFamiliesInOrder)
{
    RedPointSystemMgr fresh;
    EXPECT_EQ(fresh.Registry().Count(), 50u);
    EXPECT_EQ(fresh.Registry().begin()->first, "Game.Task");
    EXPECT_EQ(fresh.Registry().KindOf("Game.Task.Day"), Kind::NumberRed);
    EXPECT_EQ(fresh.Registry().KindOf("Game.Task.Achive"), Kind::NumberRed);
    EXPECT_EQ((fresh.Registry().end() - 1)->first, "Game.Mine.ResearchPage.Stength");

    ASSERT_EQ(m_Mgr->Registry().Count(), 230u);
    std::vector<std::string> keys;
    for (const auto& [key, kind] : m_Mgr->Registry())
    {
        keys.push_back(key);
        // The key has already been pushed, so a size of 51 means index 50, the first family key.
        // Fixed keys are left out because some of them are NumberRed.
        if (keys.size() > 50)
        {
            EXPECT_EQ(kind, Kind::NormalRed) << key;
        }
    }
    // The index ranges are 50 to 119 for 70 MagicBook keys, 120 to 179 for 60 pass rewards with
    // Free and Vip alternating, 180 to 199 for 20 pass tasks and 200 to 229 for 30 MainBook keys.
    // With the 50 fixed keys that makes 230.
    EXPECT_EQ(keys[50], "Game.MagicBook.1101");
    EXPECT_EQ(keys[59], "Game.MagicBook.1110");
    EXPECT_EQ(keys[119], "Game.MagicBook.7110");
    EXPECT_EQ(keys[120], "Game.Pass.FreeReward.0");
    EXPECT_EQ(keys[121], "Game.Pass.VipReward.0");
    EXPECT_EQ(keys[179], "Game.Pass.VipReward.29");
    EXPECT_EQ(keys[180], "Game.Pass.Task.101");
    EXPECT_EQ(keys[199], "Game.Pass.Task.120");
    EXPECT_EQ(keys[200], "Game.MainBook.Equip.1001");
    EXPECT_EQ(keys[210], "Game.MainBook.Skill.1101");
    EXPECT_EQ(keys[229], "Game.MainBook.Partner.1210");

    EXPECT_EQ(m_Mgr->RootNode()->NodeName(), "Game");
    EXPECT_EQ(m_Mgr->RootNode()->RedType(), Kind::None);
    // An inner node takes the kind of the first key that made it.
    ASSERT_NE(m_Mgr->FindNode("Game.Pass.FreeReward"), nullptr);
    EXPECT_EQ(m_Mgr->FindNode("Game.Pass.FreeReward")->RedType(), Kind::NormalRed);
    EXPECT_EQ(m_Mgr->FindNode("Game.Gloop.GloopPropertyPage")->RedType(), Kind::NormalRed);
    EXPECT_EQ(m_Mgr->FindNode("Game.Task")->ParentNode, m_Mgr->RootNode());
}

TEST_F(RedPointTreeTest, CountsSumUpToTheRootAndOnlyChangedAncestorsCallBack)
{
    Watch("Game.Sign.Item2");
    Watch("Game.Sign");
    // The root cannot be bound by key (one part); even bound directly it never calls back.
    m_Mgr->RootNode()->RednumChangeFunc.Add([this](RedPointNode*) { m_Calls.Record("root"); });

    EventManager::RedPointChangeEvent.BroadCastEvent("Game.Sign.Item2", 3);
    EXPECT_EQ(Count("Game.Sign.Item2"), 3);
    EXPECT_EQ(Count("Game.Sign"), 3);
    EXPECT_EQ(m_Mgr->RootNode()->RedNum(), 3);
    // The root is of kind None and never calls back.
    EXPECT_EQ(m_Calls.Events(), (std::vector<std::string>{"Item2=3", "Sign=3"}));

    m_Calls.Clear();
    // The same count again: the leaf's callback still runs, but the total of Sign stays 3, so Sign
    // is not called.
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.Sign.Item2", 3);
    EXPECT_EQ(m_Calls.Events(), (std::vector<std::string>{"Item2=3"}));

    EventManager::RedPointChangeEvent.BroadCastEvent("Game.DailTask.Item0", 2);
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.Gloop.Player.Arms.StrengthAll", 4);
    EXPECT_EQ(Count("Game.DailTask"), 2);
    EXPECT_EQ(Count("Game.Gloop.Player.Arms"), 4);
    EXPECT_EQ(Count("Game.Gloop.Player"), 4);
    EXPECT_EQ(Count("Game.Gloop"), 4);
    // 3 from Sign, 2 from DailTask and 4 from Gloop make 9; clearing Item2 below takes its 3 away
    // and leaves 6.
    EXPECT_EQ(m_Mgr->RootNode()->RedNum(), 9);

    EventManager::RedPointChangeEvent.BroadCastEvent("Game.Sign.Item2", 0);
    EXPECT_EQ(Count("Game.Sign"), 0);
    EXPECT_EQ(m_Mgr->RootNode()->RedNum(), 6);
}

TEST_F(RedPointTreeTest, ZeroUnlightsAKeyAndAnyOtherCountLightsItOnce)
{
    // Being lit depends on the count not being zero, whatever its sign, so -2 lights
    // Game.MainTask. Going from 1 to 5 keeps a single entry, and clearing a key that is already
    // unlit leaves the list as it was.
    m_Mgr->ChangeRedPointData("Game.Sign.Item1", 1);
    m_Mgr->ChangeRedPointData("Game.Sign.Item1", 5);
    m_Mgr->ChangeRedPointData("Game.MainTask", -2);
    EXPECT_EQ(Lit(), (std::vector<std::string>{"Game.Sign.Item1", "Game.MainTask"}));
    m_Mgr->ChangeRedPointData("Game.Sign.Item1", 0);
    EXPECT_EQ(Lit(), (std::vector<std::string>{"Game.MainTask"}));
    m_Mgr->ChangeRedPointData("Game.Sign.Item1", 0);
    EXPECT_EQ(Lit(), (std::vector<std::string>{"Game.MainTask"}));
}

TEST_F(RedPointTreeTest, AKeyOutsideTheTreeLightsNothing)
{
    Watch("Game.Sign");
    // Among these are the root alone, an unknown branch, a wrong first part, a part below a leaf
    // and a doubled dot. None may reach the list, the watched Sign node or the root's count.
    const std::vector<std::string> outside = {
        "Game", "Game.Missing.X", "Other.Sign.Item0", "Game.Sign.Item0.Deeper", "", "Game..Sign"};
    for (const std::string& key : outside)
    {
        EventManager::RedPointChangeEvent.BroadCastEvent(key, 1);
        EXPECT_FALSE(m_Mgr->GeRedPointActive(key)) << key;
    }
    EXPECT_TRUE(Lit().empty());
    EXPECT_TRUE(m_Calls.Events().empty());
    EXPECT_EQ(m_Mgr->RootNode()->RedNum(), 0);
}

TEST_F(RedPointTreeTest, AnInnerKeyIsListedButChangesNoCount)
{
    m_Mgr->ChangeRedPointData("Game.Sign.Item4", 2);
    // Game.Sign has children, so its count stays the sum of theirs: the 7 is not stored and Count
    // remains 2. The key itself is listed all the same.
    m_Mgr->ChangeRedPointData("Game.Sign", 7);
    EXPECT_EQ(Count("Game.Sign"), 2);
    EXPECT_EQ(Lit(), (std::vector<std::string>{"Game.Sign.Item4", "Game.Sign"}));
    // Item4 was the only lit child, so from here Game.Sign is active purely through its own entry
    // in the list.
    m_Mgr->ChangeRedPointData("Game.Sign.Item4", 0);
    EXPECT_TRUE(m_Mgr->GeRedPointActive("Game.Sign"));
}

TEST_F(RedPointTreeTest, ActiveMeansTheKeyItselfOrAKeyBelowItNeverAMereTextMatch)
{
    m_Mgr->ChangeRedPointData("Game.DailTask.Item10", 1);
    m_Mgr->ChangeRedPointData("Game.Gloop.Player.Armor.StrengthAll", 1);
    struct Case
    {
        const char* key;
        bool active;
    };
    // A key is active when it equals a lit key or is a prefix of one that ends at a dot. With
    // Item10 lit, Item1 is a textual prefix but another key, Game.Dail cuts a part short, and
    // Gloop.Player occurs in a lit key without starting it.
    const Case cases[] = {
        {"Game.DailTask.Item10", true},
        {"Game.DailTask.Item1", false},
        {"Game.DailTask", true},
        {"Game.DailTask.", false},
        {"Game.Dail", false},
        {"Game", true},
        {"Game.Gloop", true},
        {"Game.Gloop.Player.Armor", true},
        {"Game.Gloop.Player.Arms", false},
        {"Gloop.Player", false},
        {"StrengthAll", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_Mgr->GeRedPointActive(c.key), c.active) << c.key;
}

TEST_F(RedPointTreeTest, AppendNodeAddsNewKeysKeepsRegisteredKindsAndIgnoresAbsentMaps)
{
    m_Mgr->AppendNode(nullptr);
    EXPECT_EQ(m_Mgr->Registry().Count(), 230u);

    m_Mgr->ChangeRedPointData("Game.Gloop.Player.Arms.StrengthAll", 2);
    RedPointKeyMap more;
    // Needs a new inner node, Better, between Arms and the leaf; that node takes FlagRed from this
    // key.
    more.TryAdd("Game.Gloop.Player.Arms.Better.1001", Kind::FlagRed);
    // Already registered as NumberRed, and the first kind stays. The registry therefore grows by
    // one key, from 230 to 231.
    more.TryAdd("Game.Task.Day", Kind::FlagRed);
    m_Mgr->AppendNode(&more);

    EXPECT_EQ(m_Mgr->Registry().Count(), 231u);
    EXPECT_EQ(m_Mgr->Registry().KindOf("Game.Task.Day"), Kind::NumberRed);
    EXPECT_EQ(m_Mgr->Registry().KindOf("Game.Gloop.Player.Arms.Better.1001"), Kind::FlagRed);
    ASSERT_NE(m_Mgr->FindNode("Game.Gloop.Player.Arms.Better.1001"), nullptr);
    EXPECT_EQ(Count("Game.Gloop.Player.Arms.Better.1001"), 0);
    EXPECT_EQ(m_Mgr->FindNode("Game.Gloop.Player.Arms.Better")->RedType(), Kind::FlagRed);
    // Growing the tree below Arms must not lose the 2 reported earlier by StrengthAll; the new
    // leaf then adds 1 to make 3.
    EXPECT_EQ(Count("Game.Gloop.Player.Arms"), 2);
    EXPECT_EQ(m_Mgr->FindNode("Game.Task.Day")->RedType(), Kind::NumberRed);

    m_Mgr->ChangeRedPointData("Game.Gloop.Player.Arms.Better.1001", 1);
    EXPECT_EQ(Count("Game.Gloop.Player.Arms"), 3);
}

TEST_F(RedPointTreeTest, SettingACallbackReplacesAndAppendingAdds)
{
    m_Mgr->SetRedPointNodeCallBack(
        "Game.MainTask", [this](RedPointNode*) { m_Calls.Record("a"); }, true);
    m_Mgr->SetRedPointNodeCallBack(
        "Game.MainTask", [this](RedPointNode*) { m_Calls.Record("b"); }, true);
    m_Mgr->ChangeRedPointData("Game.MainTask", 1);
    EXPECT_EQ(m_Calls.Events(), (std::vector<std::string>{"a", "b"}));

    m_Calls.Clear();
    // With false, a and b are dropped before c is bound, so one report records one event.
    m_Mgr->SetRedPointNodeCallBack(
        "Game.MainTask", [this](RedPointNode*) { m_Calls.Record("c"); }, false);
    m_Mgr->ChangeRedPointData("Game.MainTask", 2);
    EXPECT_EQ(m_Calls.Events(), (std::vector<std::string>{"c"}));
}

TEST_F(RedPointTreeTest, BindingAKeyOutsideTheTreeIsLoggedByName)
{
    testing_support::LogCapture log;
    m_Mgr->SetRedPointNodeCallBack(
        "Game.Nowhere", [](RedPointNode*) {}, true);
    EXPECT_TRUE(log.HasError("RedPointSystemMgr.SetRedPointNodeCallBack: the key \"Game.Nowhere\""));
}

TEST_F(RedPointTreeTest, ACallbackMayReportAnotherKeyInsideTheReport)
{
    // The callback reports Item1 while the report for Item0 is still running, so the inner report
    // finishes first. Item1 is therefore listed ahead of Item0, as a key joins the list after its
    // callbacks have run, and both counts reach Sign: 2 + 2 = 4.
    m_Mgr->SetRedPointNodeCallBack(
        "Game.Sign.Item0",
        [this](RedPointNode* node) { m_Mgr->ChangeRedPointData("Game.Sign.Item1", node->RedNum()); }, true);
    m_Mgr->ChangeRedPointData("Game.Sign.Item0", 2);
    EXPECT_EQ(Count("Game.Sign"), 4);
    EXPECT_EQ(Lit(), (std::vector<std::string>{"Game.Sign.Item1", "Game.Sign.Item0"}));
}

TEST_F(RedPointTreeTest, AfterDisposeReportsReachNoOne)
{
    m_Mgr->Dispose();
    EXPECT_FALSE(m_Mgr->redPointChangeEvevnt.Connected());
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.MainTask", 1);
    // 0 and not -999: the node still exists after Dispose, and only the reports have stopped
    // arriving.
    EXPECT_EQ(Count("Game.MainTask"), 0);
    EXPECT_TRUE(Lit().empty());
}

TEST_F(RedPointTreeTest, ASecondInitIsRefusedAndKeepsTheBoundCallbacks)
{
    Watch("Game.MainTask");
    testing_support::LogCapture log;
    // The manager is already initialised. Subscribing again would call MainTask twice for one
    // broadcast, and rebuilding the tree would lose the callback bound above.
    m_Mgr->Init();
    EXPECT_TRUE(log.HasError("RedPointSystemMgr.Init"));
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.MainTask", 1);
    // One subscription only: the callback ran once.
    EXPECT_EQ(m_Calls.Events(), (std::vector<std::string>{"MainTask=1"}));
}

} // namespace
