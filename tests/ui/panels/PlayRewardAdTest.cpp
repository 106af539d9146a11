/*
 * Follows a rewarded-ad request from the panel to its gate and back. The gate holds each request
 * until a test answers it; a success is then broadcast as an event, and the answer goes to the
 * caller's callback. Event and callback write to one journal, so comparing it checks their order
 * as well as their presence.
 */
#include "TestPanels.h"

#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "support/LogCapture.h"
#include "ui/guide/GuideMgr.h"
#include "ui/panels/AdGates.h"
#include "ui/panels/IPanelAdGate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class PlayRewardAdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Success =
            LumoFrameWork::EventManager::PlayAdSuccessEvent.Connect([this] { journal.push_back("success"); });
    }

    engine::Action<bool> Recorder()
    {
        // The action captures the fixture, so it must not run after the test has ended.
        return [this](bool result) { journal.push_back(result ? "callback true" : "callback false"); };
    }

    PlainTestPanel panel{nullptr};
    panels_test::HeldAdGate gate;
    std::vector<std::string> journal;

private:
    engine::Connection m_Success;
};

TEST_F(PlayRewardAdTest, TheGateShowsTheAdAndItsAnswerReachesTheCaller)
{
    struct Case
    {
        bool success;
        std::vector<std::string> journal;
    };
    // A success is broadcast before the callback runs; a failure reaches the callback alone.
    for (const Case& c : {Case{true, {"success", "callback true"}}, Case{false, {"callback false"}}})
    {
        SCOPED_TRACE(c.success ? "success" : "failure");
        // Both cases share the journal, and the exact comparison below must see only this case's
        // entries.
        journal.clear();
        panel.adGate = &gate;
        EXPECT_TRUE(panel.PlayRewardAd("飞行宝箱", "金币", Recorder()));
        EXPECT_EQ(gate.asked.back(), "飞行宝箱/金币");
        // PlayRewardAd has already returned true here, which means the ad was asked for, not that
        // it succeeded.
        EXPECT_TRUE(journal.empty());
        gate.Answer(c.success);
        EXPECT_EQ(journal, c.journal);
    }
}

TEST_F(PlayRewardAdTest, ASuccessWithoutCallbackIsStillBroadcast)
{
    panel.adGate = &gate;
    EXPECT_TRUE(panel.PlayRewardAd("page", "tag", {}));
    gate.Answer(true);
    EXPECT_EQ(journal, std::vector<std::string>{"success"});
}

TEST_F(PlayRewardAdTest, WithoutAGateNoAdIsShownAndTheCallerHearsFalse)
{
    testing_support::LogCapture log;
    EXPECT_FALSE(panel.PlayRewardAd("page", "tag", Recorder()));
    // With no gate to wait for, the callback runs inside the call itself.
    EXPECT_EQ(journal, std::vector<std::string>{"callback false"});
    EXPECT_TRUE(log.HasError("UIBasePanel.PlayRewardAd"));
}

// The hooks nothing calls: none shows an ad, asks the gate or grants anything.
TEST_F(PlayRewardAdTest, TheUncalledHooksShowNoAdAndSellNothing)
{
    GuideMgr guide;
    panel.adGate = &gate;
    for (GuideMgr* guideMgr : {static_cast<GuideMgr*>(nullptr), &guide})
    {
        SCOPED_TRACE(guideMgr != nullptr ? "with the guide" : "without a guide");
        journal.clear();
        panel.guideMgr = guideMgr;
        // The guide never lets an ad be skipped: nothing at all happens.
        panel.PlayAdOrExchange("ad", Recorder(), true);
        panel.PlayAdOrExchange("ad", {}, false);
        EXPECT_TRUE(journal.empty());
        panel.Pay(3, Recorder());
        EXPECT_EQ(journal, std::vector<std::string>{"callback false"});
        panel.Pay(3, {});
        panel.ExchangDimond(100, "gems");
        // Neither a Pay without a callback nor the exchange adds an entry, so the one from the
        // first Pay still stands alone.
        EXPECT_EQ(journal, std::vector<std::string>{"callback false"});
        EXPECT_TRUE(gate.asked.empty()) << "no ad was asked for";
    }
    // The guide is local to this test while the panel belongs to the fixture and outlives it, so
    // the pointer is cleared first.
    panel.guideMgr = nullptr;
}

} // namespace
