/*
 * Drives the payment gate through purchases, rewarded ads and store deliveries on a fake channel,
 * and checks what it raises, records, saves, grants and acknowledges. A test typically starts a
 * request, lets the channel answer or deliver, then compares the event list, the live record and
 * the stored one. Order is the point for a purchase: product recorded and saved, goods granted,
 * grant saved, store acknowledged last. The transaction id ties repeated deliveries to one order,
 * across restarts too. The GameConfig flags are static, so the fixture sets them before a test and
 * resets them after.
 */
#include "PayFixture.h"

#include "core/GameConfig.h"
#include "core/events/EventManager.h"
#include "core/save/RecordJson.h"
#include "engine/core/Connection.h"
#include "platform/records/NetPayInfo.h"
#include "support/EventRecorder.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using LumoFrameWork::EventManager;
using LumoFrameWork::GameConfig;

// Notes every event the gate raises, in order.
class GateEvents
{
public:
    // Listening starts at construction, so where a test creates the recorder decides what it sees:
    // made after Pay, it misses the block that Pay raised. Arguments are joined with colons and
    // bools show as 1 or 0, so a block with wait reads "ignore:1:1".
    GateEvents()
    {
        m_Connections.push_back(EventManager::GameIgnoreAllEvent.Connect(
            [this](bool ignore, bool wait) { Events.Record("ignore", ignore, wait); }));
        m_Connections.push_back(
            EventManager::GamePauseStateEvent.Connect([this](bool pause) { Events.Record("pause", pause); }));
        m_Connections.push_back(EventManager::CostMoneySuccessEvent.Connect(
            [this](const std::string& productId) { Events.Record("cost", productId); }));
        // Notes only that a save was asked for; the fixture's own handler on the same event does
        // the saving.
        m_Connections.push_back(EventManager::GameExitEvent.Connect([this] { Events.Record("save"); }));
        m_Connections.push_back(
            EventManager::TipEvent.Connect([this](const std::string& tip) { Events.Record("tip", tip); }));
    }

    // Declared before the connections, whose handlers write to it, so it is destroyed after them.
    testing_support::EventRecorder Events;

private:
    std::vector<engine::Connection> m_Connections;
};

class PayMgrTest : public platform_test::PayFixture
{
protected:
    // The record as stored now.
    NetPayInfo Stored()
    {
        // Reads the saved text, not the gate's live record, so a test can tell a purchase that was
        // saved from one only held in memory.
        const std::string text = StoredRecord(GameEnum::NetType::PayMgr);
        std::optional<NetPayInfo> record = LumoFrameWork::RecordJson::FromText<NetPayInfo>(text, "test");
        // A record that cannot be read becomes an empty one, so the comparisons in the tests fail
        // instead of dereferencing an empty optional.
        return record ? *record : NetPayInfo{};
    }
    // Keeps a reference, so the optional must outlive the request. An empty optional means the
    // callback has not run, which differs from an answer of false.
    engine::Action<bool> Answer(std::optional<bool>& answer)
    {
        return [&answer](bool result) { answer = result; };
    }
};

TEST_F(PayMgrTest, ReviewModeAndTesterListDecideWithoutTheStore)
{
    struct Case
    {
        bool review;
        bool tester;
        bool expected;
    };
    // Review mode is asked first, so it wins over the tester list.
    for (const Case& c : {Case{true, true, false}, Case{true, false, false}, Case{false, true, true}})
    {
        SCOPED_TRACE(std::to_string(c.review) + "/" + std::to_string(c.tester));
        GameConfig::ShowVerify = c.review;
        // The tester list is a setting; the signed-in account is looked up in it.
        GameConfig::whitsTickets = {"tester-7"};
        // Cleared first so that the flag checked below comes from the lookup of this round.
        GameConfig::IsWhiteTicket = false;
        GameConfig::InitWhiteTickets(c.tester ? "tester-7" : PlayerGuid);
        ASSERT_EQ(GameConfig::IsWhiteTicket, c.tester);
        GateEvents events;
        std::optional<bool> answer;
        // The channel never answers here, so the callback has to run inside Pay itself.
        Gate().Pay("gift_1", Answer(answer));
        EXPECT_EQ(answer, c.expected);
        EXPECT_TRUE(events.Events.Events().empty()) << "no block, no tip, no purchase events";
        EXPECT_TRUE(Channel().Bought.empty());
        EXPECT_TRUE(Gate()._netPayInfo->buys.empty());
        EXPECT_FALSE(User().IsCostMoney());
        EXPECT_TRUE(OrdersTracked.empty()) << "no tracking point";
    }
}

TEST_F(PayMgrTest, APurchaseIsRecordedAndSavedBeforeTheCallerGrantsAndAcknowledgedAfterTheGrantIsSaved)
{
    GateEvents events;
    bool seenInCallback = false;
    std::vector<std::string> confirmedAtCallback;
    double gemsBefore = User().Gems();
    Gate().Pay("gift_1",
               [&](bool ok)
               {
                   events.Events.Record("callback", ok);
                   // Looks at the storage from inside the callback, the only moment that shows the
                   // product was saved before the caller granted anything.
                   seenInCallback = Stored().buys == std::vector<std::string>{"gift_1"};
                   confirmedAtCallback = Channel().Confirmed;
                   // The caller grants its own goods here. These 50 gems exist only in memory
                   // until the second save.
                   User().AddReward(GemsReward, 50, true);
               });
    EXPECT_TRUE(Gate().Busy());
    EXPECT_EQ(Channel().Bought, std::vector<std::string>{"gift_1"});
    Channel().AnswerPurchase(true, "tx-1");

    // The first save holds the purchase, the second the granted goods. The block is lifted before
    // the callback runs, unlike for an ad, where the callback comes first.
    const std::vector<std::string> expected{"ignore:1:1", "cost:gift_1", "save",
                                            "ignore:0:0", "callback:1",  "save"};
    EXPECT_EQ(events.Events.Events(), expected);
    EXPECT_TRUE(seenInCallback) << "the record holds the product before the goods are granted";
    EXPECT_TRUE(confirmedAtCallback.empty()) << "not acknowledged before the grant";
    EXPECT_EQ(Channel().Confirmed, std::vector<std::string>{"tx-1"});
    EXPECT_TRUE(User().IsCostMoney());
    EXPECT_FALSE(Gate().Busy());
    // Built after the purchase marked the player as paying, so is_first_pay reads true.
    EXPECT_EQ(OrdersTracked, std::vector<std::string>{"gift_1:" + std::to_string(1.0) + ":first"});

    // On disk before the acknowledgement: the goods, the history and the granted order.
    const NetPayInfo stored = Stored();
    ASSERT_EQ(stored.orders.size(), 1u);
    EXPECT_EQ(stored.orders[0].transactionId, "tx-1");
    EXPECT_EQ(stored.orders[0].productId, "gift_1");
    EXPECT_TRUE(stored.orders[0].granted);
    // Reloads from storage, so the 50 gems prove the second save came after the grant. The exact
    // sum also shows that the fixture's granter did not add its 100 on top.
    Restart();
    EXPECT_DOUBLE_EQ(User().Gems(), gemsBefore + 50);
    EXPECT_EQ(Gate()._netPayInfo->buys, std::vector<std::string>{"gift_1"});
}

TEST_F(PayMgrTest, AFailedPurchaseTipsAndCallsBackFalseWithNothingRecorded)
{
    GateEvents events;
    std::optional<bool> answer;
    Gate().Pay("gift_2", Answer(answer));
    Channel().AnswerPurchase(false);
    EXPECT_EQ(answer, false);
    // No "cost" and no "save" entry: a refused payment leaves nothing worth storing.
    const std::vector<std::string> expected{"ignore:1:1", "tip:支付失败:gift_2", "ignore:0:0"};
    EXPECT_EQ(events.Events.Events(), expected);
    EXPECT_TRUE(Gate()._netPayInfo->buys.empty());
    EXPECT_TRUE(Gate()._netPayInfo->orders.empty());
    EXPECT_TRUE(Channel().Confirmed.empty());
    EXPECT_FALSE(User().IsCostMoney());
    EXPECT_TRUE(OrdersTracked.empty());
}

TEST_F(PayMgrTest, AProductBoughtTwiceIsListedTwice)
{
    // Two transaction ids make two purchases, although the product is the same. Repeats are
    // recognised by transaction, not by product.
    for (const char* tx : {"tx-a", "tx-b"})
    {
        std::optional<bool> answer;
        Gate().Pay("gem_60", Answer(answer));
        Channel().AnswerPurchase(true, tx);
        EXPECT_EQ(answer, true);
    }
    const std::vector<std::string> twice{"gem_60", "gem_60"};
    EXPECT_EQ(Gate()._netPayInfo->buys, twice);
    EXPECT_EQ(Stored().buys, twice);
    EXPECT_EQ(Channel().Confirmed, (std::vector<std::string>{"tx-a", "tx-b"}));
}

TEST_F(PayMgrTest, ASecondRequestWhileOneIsInFlightIsRefused)
{
    std::optional<bool> first;
    Gate().Pay("gift_1", Answer(first));
    GateEvents events;
    std::optional<bool> secondPay;
    std::optional<bool> secondAd;
    Gate().Pay("gift_2", Answer(secondPay));
    Gate().PlayRewardAd("page", "tag", Answer(secondAd));
    EXPECT_EQ(secondPay, false);
    EXPECT_EQ(secondAd, false);
    EXPECT_TRUE(events.Events.Events().empty()) << "the refused ones neither block nor pause";
    EXPECT_EQ(Channel().Bought, std::vector<std::string>{"gift_1"}) << "nothing else charged";
    EXPECT_EQ(Channel().AdsShown, 0);
    // The refused requests must not have replaced the pending one: this answer still reaches the
    // first caller and records gift_1.
    Channel().AnswerPurchase(true, "tx-1");
    EXPECT_EQ(first, true);
    EXPECT_EQ(Gate()._netPayInfo->buys, std::vector<std::string>{"gift_1"});
}

TEST_F(PayMgrTest, APurchaseTheStoreDoesNotAnswerIsGivenUpAndALatePaymentIsStillGrantedOnce)
{
    // The waiting time is read from the settings as text, in seconds. With "2", 60 frames are one
    // second and must leave the request open, while the 300 frames allowed below are ample for it
    // to expire.
    Settings().SetString(PayMgr::TimeOutKey, "2");
    std::optional<bool> answer;
    Gate().Pay("gift_1", Answer(answer));
    GateEvents events;
    RunFrames(60);
    EXPECT_FALSE(answer.has_value()) << "still waiting after one second";
    ASSERT_TRUE(RunUntil([&answer] { return answer.has_value(); }, 300));
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(Gate().Busy());
    const std::vector<std::string> expected{"tip:支付失败:gift_1", "ignore:0:0"};
    EXPECT_EQ(events.Events.Events(), expected);

    // The store charged after all: the goods come through the granter, and only once.
    const double gems = User().Gems();
    // The caller was already told false, so this payment has no callback left and takes the same
    // path as a delivery nobody asked for.
    Channel().AnswerPurchase(true, "tx-late");
    EXPECT_EQ(answer, false) << "the caller is not called again";
    EXPECT_EQ(Grants(), 1);
    EXPECT_DOUBLE_EQ(User().Gems(), gems + GrantedGems);
    EXPECT_EQ(Channel().Confirmed, std::vector<std::string>{"tx-late"});
    // The order is already marked as granted under tx-late, so the repeat adds no goods.
    Channel().Deliver("gift_1", "tx-late");
    EXPECT_EQ(Grants(), 1);
    EXPECT_TRUE(Stored().orders.at(0).granted);
}

TEST_F(PayMgrTest, AnAdTheServiceDoesNotAnswerIsGivenUpAndResumesTheBattle)
{
    Settings().SetString(PayMgr::TimeOutKey, "1");
    GateEvents events;
    std::optional<bool> answer;
    Gate().PlayRewardAd("page", "tag", Answer(answer));
    ASSERT_TRUE(RunUntil([&answer] { return answer.has_value(); }, 300));
    EXPECT_EQ(answer, false);
    // The block sits inside the pause: pause, block, unblock, resume. Giving up has to undo both,
    // or the battle would stay frozen.
    const std::vector<std::string> expected{"pause:1", "ignore:1:1", "ignore:0:0", "pause:0"};
    EXPECT_EQ(events.Events.Events(), expected);
    // Unlike a late payment, a late ad answer is dropped, since nothing was charged.
    Channel().AnswerAd(true);
    EXPECT_EQ(answer, false);
    // The gate serves again.
    Gate().PlayRewardAd("page", "tag", Answer(answer));
    EXPECT_EQ(Channel().AdsShown, 2);
}

TEST_F(PayMgrTest, AnAdCallsBackBeforeItUnblocksAndResumes)
{
    // Review mode does not apply to ads.
    GameConfig::ShowVerify = true;
    GateEvents events;
    Gate().PlayRewardAd("飞行宝箱", "金币", [&events](bool ok) { events.Events.Record("callback", ok); });
    EXPECT_EQ(Channel().AdsShown, 1);
    Channel().AnswerAd(true);
    const std::vector<std::string> expected{"pause:1", "ignore:1:1", "callback:1", "ignore:0:0", "pause:0"};
    EXPECT_EQ(events.Events.Events(), expected);
}

TEST_F(PayMgrTest, SkipAllAdsAndTestersGetTheRewardWithoutAnAd)
{
    for (const bool tester : {false, true})
    {
        SCOPED_TRACE(tester ? "tester" : "skip-all-ads");
        GameConfig::IsWhiteTicket = tester;
        if (!tester)
        {
            User().AddReward(1024, 1, true);
            // Without this the round would run the ordinary ad path and its checks would mean
            // nothing.
            ASSERT_TRUE(User().SkipAllAd());
        }
        GateEvents events;
        std::optional<bool> answer;
        Gate().PlayRewardAd("挖矿", "锄头", Answer(answer));
        EXPECT_EQ(answer, true);
        EXPECT_TRUE(events.Events.Events().empty()) << "nothing paused or blocked";
        EXPECT_EQ(Channel().AdsShown, 0);
    }
}

TEST_F(PayMgrTest, MissingCallbacksAreSkipped)
{
    Gate().PlayRewardAd("召唤", "抽装备", {});
    Channel().AnswerAd(true);
    EXPECT_FALSE(Gate().Busy());
    // A purchase nobody waits for still gets its goods, through the granter.
    Gate().Pay("gift_1", {});
    Channel().AnswerPurchase(true, "tx-1");
    EXPECT_EQ(Grants(), 1);
    EXPECT_EQ(Channel().Confirmed, std::vector<std::string>{"tx-1"});
}

TEST_F(PayMgrTest, APurchaseDeliveredAgainIsGrantedOncePerTransaction)
{
    const double gems = User().Gems();
    // No Pay came before, so there is no caller to grant; the gate records the purchase and uses
    // the granter.
    Channel().Deliver("gift_1", "tx-9");
    EXPECT_EQ(Grants(), 1);
    EXPECT_EQ(Gate()._netPayInfo->buys, std::vector<std::string>{"gift_1"});
    EXPECT_TRUE(User().IsCostMoney());
    Channel().Deliver("gift_1", "tx-9");
    EXPECT_EQ(Grants(), 1);
    EXPECT_EQ(Channel().Confirmed, (std::vector<std::string>{"tx-9", "tx-9"})) << "acknowledged again";

    // A later start that is handed the same transaction again grants nothing.
    NewChannel();
    // The start hands the new gate whatever channel the fixture holds, so the channel is replaced
    // beforehand. The new one has confirmed nothing yet, hence a single tx-9 below, while the
    // grant count carries over and stays at 1.
    Restart();
    Channel().Deliver("gift_1", "tx-9");
    EXPECT_EQ(Grants(), 1);
    EXPECT_DOUBLE_EQ(User().Gems(), gems + GrantedGems);
    EXPECT_EQ(Channel().Confirmed, std::vector<std::string>{"tx-9"});
}

TEST_F(PayMgrTest, ADeliveryNobodyCanGrantIsNeitherMarkedNorAcknowledged)
{
    // Takes away the fixture's granter, so the order is recorded but stays ungranted.
    Gate().SetGoodsGranter({});
    Channel().Deliver("gift_1", "tx-5");
    EXPECT_TRUE(Channel().Confirmed.empty()) << "the store keeps it for the next start";
    ASSERT_EQ(Gate()._netPayInfo->orders.size(), 1u);
    EXPECT_FALSE(Gate()._netPayInfo->orders[0].granted);
    // The next delivery, with a granter, grants it without recording the purchase twice.
    NewChannel();
    // Starting again also gives the gate its granter back through Prepare.
    Restart();
    Channel().Deliver("gift_1", "tx-5");
    EXPECT_EQ(Grants(), 1);
    EXPECT_EQ(Gate()._netPayInfo->buys, std::vector<std::string>{"gift_1"});
    EXPECT_EQ(Channel().Confirmed, std::vector<std::string>{"tx-5"});
}

} // namespace

namespace
{

TEST_F(PayMgrTest, APurchaseDeliveredBeforeTheRecordLoadedIsServedOnceItHas)
{
    // A second gate on the same record kind, handed a delivery before it loads.
    PayMgr gate;
    // This gate is not one of the fixture's managers, so injection, settings, granter and channel
    // are all supplied by hand.
    Injection::Injector(Context()).Inject(&gate);
    gate.storedSettings = &Settings();
    platform_test::FakePayChannel channel;
    int grants = 0;
    gate.SetGoodsGranter(
        [&grants](const std::string&)
        {
            ++grants;
            return true;
        });
    gate.SetChannel(&channel);
    channel.Deliver("gift_3", "tx-early");
    EXPECT_EQ(grants, 0) << "nothing is granted before the record is there";
    EXPECT_TRUE(channel.Confirmed.empty());
    gate.InitNetData({});
    // Loading takes some frames. The early delivery is served during them, without the channel
    // delivering it again.
    ASSERT_TRUE(RunUntil([&gate] { return gate.Inited(); }, 60));
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(channel.Confirmed, std::vector<std::string>{"tx-early"});
    ASSERT_TRUE(gate._netPayInfo);
    EXPECT_EQ(gate._netPayInfo->buys, std::vector<std::string>{"gift_3"});
    // Done while the channel and the counter captured by the granter still exist; both are
    // destroyed before the gate.
    gate.Dispose();
}

} // namespace

namespace
{

TEST_F(PayMgrTest, AddedGrantersAreTriedInOrderBeforeTheSetOneAndEachServesItsOwnProducts)
{
    std::vector<std::string> calls;
    engine::Connection first = Gate().AddGoodsGranter(
        [&calls](const std::string& product)
        {
            calls.push_back("first:" + product);
            return product == "pack_a";
        });
    engine::Connection second = Gate().AddGoodsGranter(
        [&calls](const std::string& product)
        {
            calls.push_back("second:" + product);
            return product == "pack_b";
        });
    Channel().Deliver("pack_b", "tx-b");
    Channel().Deliver("pack_a", "tx-a");
    Channel().Deliver("other", "tx-o");
    // A granter returning true ends the search. For pack_b the first declines and the second takes
    // it; pack_a stops at the first; "other" is declined by both and falls to the set granter.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:pack_b", "second:pack_b", "first:pack_a", "first:other",
                                               "second:other"}));
    EXPECT_EQ(Grants(), 1) << "the set granter gets what no added one took";
    EXPECT_EQ(Channel().Confirmed, (std::vector<std::string>{"tx-b", "tx-a", "tx-o"}));

    // A dropped connection takes its granter out.
    calls.clear();
    first.Disconnect();
    // Needs a new transaction id, because tx-a is already granted and would reach no granter. The
    // second declines pack_a, so the set granter takes it and its count becomes 2.
    Channel().Deliver("pack_a", "tx-a2");
    EXPECT_EQ(calls, std::vector<std::string>{"second:pack_a"});
    EXPECT_EQ(Grants(), 2);
}

TEST_F(PayMgrTest, ADeliveryNobodyGrantedIsServedWhenItsGranterIsAdded)
{
    Gate().SetGoodsGranter({});
    Channel().Deliver("pack_late", "tx-l");
    EXPECT_TRUE(Channel().Confirmed.empty());
    int grants = 0;
    // Adding a granter offers it the waiting orders at once, so the grant is counted before any
    // further delivery.
    engine::Connection late = Gate().AddGoodsGranter(
        [&grants](const std::string& product)
        {
            if (product != "pack_late") return false;
            ++grants;
            return true;
        });
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(Channel().Confirmed, std::vector<std::string>{"tx-l"});
    ASSERT_EQ(Gate()._netPayInfo->orders.size(), 1u);
    EXPECT_TRUE(Gate()._netPayInfo->orders[0].granted);
    // Another granter added later finds nothing left to serve.
    engine::Connection another =
        Gate().AddGoodsGranter([&grants](const std::string&) { return ++grants > 0; });
    // The other granter raises the counter whenever it is called, so an unchanged 1 shows it was
    // never asked.
    EXPECT_EQ(grants, 1);
}

} // namespace
