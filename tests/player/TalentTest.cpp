/*
 * Exercises the talent nodes, mostly through the user manager: levelling a node changes its
 * factor, raises events, opens the nodes that wait for it and feeds the attribute totals. Further
 * tests cover refunds, display texts and reading levels back after a restart or from a prepared
 * record. One test builds SpInfo objects by hand to watch the prerequisite rule on its own. Nodes
 * are addressed by row id, while the refund rule depends on their position in the list.
 */
#include "PlayerFixture.h"

#include "core/GameEnum.h"
#include "player/SpInfo.h"
#include "player/UserMgr.h"
#include "player/records/NetSpInfo.h"
#include "support/SignalTestPeer.h"
#include "support/LogCapture.h"
#include "tables/rows/TalentTable.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using player_test::PlayerFixture;

class TalentTest : public PlayerFixture
{
protected:
    // The id must belong to a node. ASSERT cannot be used here, because it needs a function that
    // returns void.
    SpInfo& Node(std::int32_t id)
    {
        SpInfo* info = User().GetSpInfo(id);
        EXPECT_NE(info, nullptr) << id;
        return *info;
    }

    // Passes true, so each level gained also raises the factor event, unlike the held-button calls
    // that pass false.
    void LvUp(std::int32_t id, int times)
    {
        for (int i = 0; i < times; ++i)
            User().LvUpSpInfo(id, true);
    }

    // Counts the two events the talents raise.
    struct Counts
    {
        int spInfos = 0;
        int factors = 0;
    };
    // Counting starts at this call, so levels gained earlier are left out. The result refers to
    // the fixture's own counters, and later reads through it see later events.
    Counts& Watch()
    {
        m_SpConnection = User().OnSpInfosChangeEvent.Connect([this] { ++m_Counts.spInfos; });
        m_FactorConnection = User().OnFactorChangeEvent.Connect([this] { ++m_Counts.factors; });
        return m_Counts;
    }

private:
    Counts m_Counts;
    engine::Connection m_SpConnection;
    engine::Connection m_FactorConnection;
};

TEST_F(TalentTest, ANewPlayerGetsOneNodePerRowWithTheFirstSelected)
{
    auto rows = Tables().GetTables<TalentTable>();
    ASSERT_TRUE(rows);
    const auto& nodes = User().AllSpInfos();
    ASSERT_EQ(nodes.size(), rows->size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        // Nodes follow the order of the table rows, which the position-based refund rule relies
        // on.
        EXPECT_EQ(nodes[i]->Id(), (*rows)[i]->Id);
        EXPECT_EQ(nodes[i]->CurCount(), 0);
        EXPECT_EQ(nodes[i]->IsSelect(), i == 0);
    }
    EXPECT_EQ(User().CurSelectedSpInfo(), nodes.front().get());
    EXPECT_EQ(User().GetNetUserInfo()->SpInfos.size(), rows->size());
    // The root has no prerequisite; its children wait for it.
    EXPECT_TRUE(Node(60001).UnLock);
    // The states seen in these tests are 0 for locked, 1 for open without a level, 2 for partly
    // levelled and 3 for the maximum.
    EXPECT_EQ(Node(60001).CurState(), 1);
    EXPECT_FALSE(Node(60002).UnLock);
    EXPECT_EQ(Node(60002).CurState(), 0);
    EXPECT_EQ(Node(60020).MaxCount(), 9999); // TalentMaxLv -1
    EXPECT_EQ(User().GetSpInfo(12345), nullptr);
}

TEST_F(TalentTest, LevellingRaisesTheFactorUpToTheMaximum)
{
    Counts& counts = Watch();
    LvUp(60001, 1);
    SpInfo& root = Node(60001); // 0.02 a level, maximum 1
    EXPECT_TRUE(root.IsMaxLv());
    EXPECT_EQ(root.CurState(), 3);
    EXPECT_NEAR(root.OwnFactor, 0.02, 1e-6);
    EXPECT_NEAR(root.WillOwnFactor, 0.02, 1e-6); // capped at the maximum
    EXPECT_EQ(counts.spInfos, 1);
    EXPECT_EQ(counts.factors, 1);

    // At the maximum nothing moves and nothing is raised.
    User().LvUpSpInfo(60001, true);
    EXPECT_EQ(root.CurCount(), 1);
    EXPECT_EQ(counts.spInfos, 1);
    EXPECT_EQ(counts.factors, 1);

    // A held button passes false: the list event only.
    SpInfo& coin = Node(60004); // AddCoin, 0.02 a level, maximum 10
    EXPECT_EQ(coin.CurState(), 1);
    for (int i = 0; i < 3; ++i)
        User().LvUpSpInfo(60004, false);
    // One event from the root plus three from this node makes 4, while the factor count stays at
    // the root's 1.
    EXPECT_EQ(counts.spInfos, 4);
    EXPECT_EQ(counts.factors, 1);
    EXPECT_EQ(coin.CurState(), 2);
    EXPECT_NEAR(coin.OwnFactor, 0.06, 1e-6);
    // The factor one level ahead: 4 * 0.02 = 0.08, against 3 * 0.02 = 0.06 now.
    EXPECT_NEAR(coin.WillOwnFactor, 0.08, 1e-6);
    EXPECT_EQ(coin.OwnStrFactor(), "T29004"); // the fixture's texts have no placeholder
    EXPECT_NEAR(User().GetSkillSpInfosFactors(GameEnum::AttType::AddCoin), 0.06, 1e-6);
    EXPECT_NEAR(User().GetSkillSpInfosFactors(GameEnum::AttType::Atk), 0.02, 1e-6);

    // Unknown ids stop without an event.
    User().LvUpSpInfo(4242, true);
    EXPECT_EQ(counts.spInfos, 4);
}

TEST_F(TalentTest, TheTalentSumReachesTheAttributeTotals)
{
    const double before = User().GetAllFactors(GameEnum::AttType::AddCoin, -1);
    LvUp(60001, 1);
    LvUp(60004, 3);
    const double after = User().GetAllFactors(GameEnum::AttType::AddCoin, -1);
    // Type 0 multiplies the total by 1 + 0.06, and other types add the 0.06 to it. The expected
    // value follows whichever the attribute uses.
    const std::int32_t type = User().GetCalculateType(GameEnum::AttType::AddCoin);
    if (type == 0)
        EXPECT_NEAR(after, before * 1.06, 1e-6);
    else
        EXPECT_NEAR(after - before, 0.06, 1e-6);
}

TEST_F(TalentTest, APrerequisiteMustStandAtExactlyItsLevel)
{
    // 60007 needs 60002 and 60003 at level 10.
    NetSpInfo first(60002), second(60003), node(60007);
    SpInfo a(&Tables(), &first), b(&Tables(), &second), gated(&Tables(), &node);
    // The first node is listed twice on purpose; it must count as one prerequisite, giving 2 and
    // not 3.
    std::vector<SpInfo*> prerequisites{&a, &b, &a};
    gated.InitConditions(&prerequisites);
    EXPECT_EQ(gated.PrerequisiteInfos().size(), 2u);
    EXPECT_FALSE(gated.UnLock);
    for (int i = 0; i < 10; ++i)
        a.Add();
    EXPECT_FALSE(gated.UnLock);
    for (int i = 0; i < 10; ++i)
        b.Add();
    // Nothing was called on the gated node itself: it opened because it follows the changes of its
    // prerequisites.
    EXPECT_TRUE(gated.UnLock);
    // Gives the node a level while it is open, so there is something to keep when it closes.
    gated.Add();
    // A prerequisite past its level closes the node again; its own level stays.
    first.CurCount = 11;
    // Writing to the record bypasses Add, so the refresh and the change event that makes the gated
    // node check again are done by hand.
    a.Refresh();
    engine::SignalTestPeer::Raise(a.OnChangedEvent);
    EXPECT_FALSE(gated.UnLock);
    EXPECT_EQ(gated.CurCount(), 1);
    EXPECT_EQ(gated.CurState(), 0);
    // A node no condition names passes.
    NetSpInfo other(60001);
    SpInfo unrelated(&Tables(), &other);
    EXPECT_TRUE(gated.FitCondition(unrelated));
}

TEST_F(TalentTest, AResetRefundsOnlyTheNodesAfterTheLastMaxedRoot)
{
    LvUp(60001, 1); // root at position 0, maxed
    // 60007 opens only with 60002 and 60003 at exactly level 10, so these levels come before it.
    for (std::int32_t id = 60002; id <= 60006; ++id)
        LvUp(id, 10);
    LvUp(60007, 1); // root at position 6, maxed
    LvUp(60008, 3); // 2 talent points a level
    LvUp(60009, 2);
    EXPECT_TRUE(Node(60008).UnLock);

    // The search runs from the end of the list and stops at the maxed root 60007, so only 60009
    // and 60008 are found.
    const std::vector<SpInfo*> refundable = User().GetCanResetSpInfos();
    ASSERT_EQ(refundable.size(), 2u);
    EXPECT_EQ(refundable[0]->Id(), 60009); // backward order
    EXPECT_EQ(refundable[1]->Id(), 60008);

    Counts& counts = Watch();
    const double talent = User().Talent();
    User().ResetSpInfos();
    // LvUpCostId 1002 is the talent points
    EXPECT_DOUBLE_EQ(User().Talent(), talent + 3 * 2 + 2 * 2);
    EXPECT_EQ(Node(60008).CurCount(), 0);
    EXPECT_EQ(Node(60009).CurCount(), 0);
    EXPECT_EQ(Node(60002).CurCount(), 10); // shielded by the maxed root
    EXPECT_EQ(Node(60007).CurCount(), 1);
    EXPECT_EQ(counts.spInfos, 1);
    EXPECT_EQ(counts.factors, 1);

    // Nothing refundable: no event.
    User().ResetSpInfos();
    EXPECT_EQ(counts.spInfos, 1);
    EXPECT_EQ(counts.factors, 1);
    EXPECT_DOUBLE_EQ(User().Talent(), talent + 10);
}

TEST_F(TalentTest, ARestartReadsTheLevelsBack)
{
    LvUp(60001, 1);
    LvUp(60002, 10);
    LvUp(60003, 4);
    // Plain values are copied out, so the comparison does not depend on node objects from before
    // the restart.
    std::vector<std::int32_t> levels;
    std::vector<bool> open;
    for (const auto& info : User().AllSpInfos())
    {
        levels.push_back(info->CurCount());
        open.push_back(info->UnLock);
    }
    Restart();
    ASSERT_EQ(User().AllSpInfos().size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        EXPECT_EQ(User().AllSpInfos()[i]->CurCount(), levels[i]) << i;
        EXPECT_EQ(User().AllSpInfos()[i]->UnLock, open[i]) << i;
    }
    EXPECT_NEAR(User().GetSkillSpInfosFactors(GameEnum::AttType::Life), 0.04, 1e-6);
}

// Texts with the game's placeholder.
class PercentTexts final : public ILocalizedTextSource
{
public:
    std::string GetLocalizedString(std::int32_t) const override { return "+{0}%"; }
};

TEST_F(TalentTest, TheTextsShowTheFactorTimesAHundred)
{
    PercentTexts texts;
    LocalizationExtensions::SetSource(&texts);
    LvUp(60001, 1);
    LvUp(60008, 3); // 0.001 a level
    // Three levels of 0.001 times 100 give 0.3, and the next level gives 0.4. The root's 0.02
    // shows as 2, without trailing zeros.
    EXPECT_EQ(Node(60008).OwnStrFactor(), "+0.3%");
    EXPECT_EQ(Node(60008).WillOwnStrFactor(), "+0.4%");
    EXPECT_EQ(Node(60001).OwnStrFactor(), "+2%");
    // The replacement source is a local object, so the fixture's own is put back before it is
    // destroyed.
    LocalizationExtensions::SetSource(&m_Texts);
}

class TalentRecordTest : public PlayerFixture
{
protected:
    bool LoadOnSetUp() const override { return false; }
};

TEST_F(TalentRecordTest, AnEntryWithoutARowIsSkippedAndKept)
{
    // The first entry has no table row and carries the selection; the second is valid but not
    // selected.
    StoreRecord(
        GameEnum::NetType::UserMgr,
        R"({"SpInfos":[{"Id":99999,"CurCount":4,"Select":true},{"Id":60001,"CurCount":1,"Select":false}]})");
    testing_support::LogCapture log;
    Load();
    EXPECT_TRUE(log.HasError("99999"));
    // A stored list is not filled up from the table: only the entry with a row becomes a node.
    ASSERT_EQ(User().AllSpInfos().size(), 1u);
    EXPECT_EQ(User().AllSpInfos()[0]->Id(), 60001);
    EXPECT_EQ(User().AllSpInfos()[0]->CurCount(), 1);
    // The selected entry was skipped, so the selection falls to the remaining node although its
    // stored flag is false.
    EXPECT_EQ(User().CurSelectedSpInfo()->Id(), 60001);
    SaveAll();
    EXPECT_NE(StoredRecord(GameEnum::NetType::UserMgr).find(R"({"Id":99999,"CurCount":4,"Select":true})"),
              std::string::npos);
}

} // namespace
