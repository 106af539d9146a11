/*
 * Exercises the purchase service against a store whose outcome is chosen through settings, and
 * against one that throws. The central rule under test is that a paid purchase stays pending at
 * the store until it is confirmed, and is delivered again at the next start if it was not.
 * Restarts are simulated by building a new store and a new service on the same settings file, so
 * only what was stored carries over. The last two tests cover how product ids are gathered from
 * the content tables.
 */
#include "platform/IAPService.h"
#include "platform/SDKService.h"
#include "platform/StoreProductIds.h"

#include "sdk/SdkRegistry.h"
#include "sdk/SdkSettings.h"
#include "sdk/store/IStoreSdk.h"
#include "sdk/store/StandInStore.h"

#include "engine/content/ContentSystem.h"
#include "engine/storage/StoredSettings.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/RefusedWrites.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using sdk::SdkSettings;

const std::vector<std::string> Ids = {"com.idlebattle.gems.101", "com.idlebattle.pass.101"};
// Same id as the first entry of Ids, so Init has registered it before a test buys it.
constexpr const char* Gems = "com.idlebattle.gems.101";

// A store layer that throws where the test says, and counts what it is asked.
class ThrowingStore final : public sdk::IStoreSdk
{
public:
    void InitializeServices(const std::string&,
                            engine::Action<sdk::StoreStatus, const std::string&> onDone) override
    {
        if (throwOnServices) throw std::runtime_error("no services layer");
        // Kept unanswered, so Init stays waiting until the test calls it.
        servicesDone = std::move(onDone);
    }
    void Initialize(const std::vector<std::string>&, engine::Action<const sdk::StoreProductsResult&>) override
    {
        // Counted before the throw, so a test can tell a failed attempt from no attempt.
        ++initializeCalls;
        throw std::runtime_error("the purchase layer is broken");
    }
    bool IsInitialized() const override { return false; }
    // The interface returns a reference, so the empty list has to be a member and not a temporary.
    const std::vector<sdk::StoreProduct>& Products() const override { return m_None; }
    void Purchase(const std::string&, engine::Action<const sdk::StorePurchaseResult&>) override
    {
        throw std::runtime_error("the store refused to ask");
    }
    // Only counts; the callback is dropped and a caller waiting for it would not be answered.
    void RestorePurchases(engine::Action<const sdk::StorePurchaseResult&>) override { ++restoreCalls; }
    bool ConfirmPendingPurchase(const std::string&) override { return false; }
    std::vector<sdk::StoreProduct> PendingPurchases() const override { return {}; }

    bool throwOnServices = true;
    // The answer of the services layer, given by the test.
    engine::Action<sdk::StoreStatus, const std::string&> servicesDone;
    int initializeCalls = 0;
    int restoreCalls = 0;

private:
    std::vector<sdk::StoreProduct> m_None;
};

class IAPServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Settings.Open(m_App.DataDir() / "sdk.db"));
        sdk::SdkRegistry::Reset();
    }
    void TearDown() override
    {
        // The service goes first, while the store it works with is still installed.
        m_Service.reset();
        SDKService::Reset();
        sdk::SdkRegistry::Reset();
    }

    // A start of the game: a new store on the same settings, a new service, started.
    IAPService& Start(RuntimePlatform platform = RuntimePlatform::Android)
    {
        // The old service is destroyed before its store is replaced, as it would be when a process
        // ends.
        m_Service.reset();
        sdk::SdkRegistry::Install(std::make_unique<sdk::StandInStore>(m_App.DataDir(), m_Settings));
        m_Service = std::make_unique<IAPService>(m_Settings, platform);
        m_Redelivered.clear();
        // Connected before Init, because redeliveries may be raised while the service starts. The
        // list was cleared just above, so it holds this start's deliveries only.
        m_Connection = m_Service->OnPurchaseRedelivered.Connect([this](const IAPPurchase& purchase)
                                                                { m_Redelivered.push_back(purchase); });
        engine::Task<bool> init = m_Service->Init(Ids);
        EXPECT_TRUE(m_App.RunUntil([&] { return init.IsDone(); }));
        EXPECT_TRUE(init.IsSucceeded() && init.Result());
        // Two more frames leave room for deliveries that come after Init has answered.
        m_App.RunFrames(2);
        return *m_Service;
    }

    // Buys and waits for the answer but does not confirm, so a paid purchase remains pending at
    // the store. If no answer comes, the default purchase is returned and the caller's checks can
    // still run.
    IAPPurchase BuyToGrant(const std::string& productId)
    {
        std::optional<IAPPurchase> answer;
        m_Service->BuyProductToGrant(productId, [&](const IAPPurchase& purchase) { answer = purchase; });
        EXPECT_TRUE(m_App.RunUntil([&] { return answer.has_value(); }));
        return answer.value_or(IAPPurchase{});
    }

    // The outcome is a stored setting, so it holds across Start() until it is set again.
    // StandInStore also consults it at a start for payments that were left pending.
    void SetOutcome(const char* outcome)
    {
        ASSERT_TRUE(m_Settings.SetString(SdkSettings::StoreOutcome, outcome));
    }

    // Declared first and therefore destroyed last: m_Settings has its file in this app's data
    // folder.
    testing_support::HeadlessApp m_App;
    engine::StoredSettings m_Settings;
    std::unique_ptr<IAPService> m_Service;
    std::vector<IAPPurchase> m_Redelivered;
    engine::Connection m_Connection;
};

TEST_F(IAPServiceTest, InitStartsBothLayersWithTheEnvironmentName)
{
    // Set before Start(), since Init reads the environment name.
    ASSERT_TRUE(m_Settings.SetString(SdkSettings::StoreEnvironment, "staging"));
    testing_support::LogCapture log;
    IAPService& service = Start();
    EXPECT_EQ(service.Environment(), "staging");
    EXPECT_TRUE(sdk::SdkRegistry::Store().IsInitialized());
    EXPECT_TRUE(log.Contains("\"definitionId\":\"com.idlebattle.gems.101\""));
}

TEST_F(IAPServiceTest, InitAnswersFalseWithoutTheServicesLayerAndNeverStartsThePurchaseLayer)
{
    auto owned = std::make_unique<ThrowingStore>();
    // The registry takes ownership below; this reference stays usable for as long as the store
    // remains installed.
    ThrowingStore& store = *owned;
    sdk::SdkRegistry::Install(std::move(owned));
    IAPService service(m_Settings, RuntimePlatform::Android);
    testing_support::LogCapture log;
    engine::Task<bool> init = service.Init(Ids);
    m_App.RunFrames(2);
    // A throw from the services layer is turned into a plain false: the task succeeds, its result
    // is false and the error is logged.
    ASSERT_TRUE(init.IsSucceeded());
    EXPECT_FALSE(init.Result());
    EXPECT_EQ(store.initializeCalls, 0);
    EXPECT_TRUE(log.HasError("[no services layer]"));

    // An empty environment name: the stand-in's services layer refuses it.
    sdk::SdkRegistry::Install(std::make_unique<sdk::StandInStore>(m_App.DataDir(), m_Settings));
    ASSERT_TRUE(m_Settings.SetString(SdkSettings::StoreEnvironment, ""));
    IAPService unnamed(m_Settings, RuntimePlatform::Android);
    engine::Task<bool> second = unnamed.Init(Ids);
    ASSERT_TRUE(m_App.RunUntil([&] { return second.IsDone(); }));
    // A refusal reported through the callback ends the same way as a throw: false, with the
    // purchase layer untouched.
    EXPECT_FALSE(second.Result());
    EXPECT_FALSE(sdk::SdkRegistry::Store().IsInitialized());
}

TEST_F(IAPServiceTest, AThrowWhileStartingThePurchaseLayerFaultsInit)
{
    auto owned = std::make_unique<ThrowingStore>();
    // Now the services layer keeps its callback, which lets the test hold Init between the two
    // layers.
    owned->throwOnServices = false;
    ThrowingStore& store = *owned;
    sdk::SdkRegistry::Install(std::move(owned));
    IAPService service(m_Settings, RuntimePlatform::Android);
    engine::Task<bool> init = service.Init(Ids);
    m_App.RunFrames(2);
    EXPECT_FALSE(init.IsDone()) << "waits for the services layer";
    // Answering success lets Init go on to the purchase layer, where Initialize throws.
    store.servicesDone(sdk::StoreStatus::Success, "");
    m_App.RunFrames(2);
    EXPECT_EQ(store.initializeCalls, 1);
    ASSERT_TRUE(init.IsFaulted());
    // Unlike a services failure, this exception is kept in the task and thrown again when the
    // result is read.
    EXPECT_THROW(init.Result(), std::runtime_error);
}

TEST_F(IAPServiceTest, PurchaseOutcomes)
{
    struct Case
    {
        const char* outcome;
        bool paid;
    };
    // Only "success" counts as paid. A pending payment is answered false for now, like a cancelled
    // or failed one.
    const Case cases[] = {{"success", true}, {"cancel", false}, {"fail", false}, {"pending", false}};
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.outcome);
        SetOutcome(c.outcome);
        // Each outcome goes through all three forms: to grant, plain callback and awaitable. After
        // "success" that makes three paid purchases, of which the last two confirm themselves and
        // one is left.
        const IAPPurchase toGrant = BuyToGrant(Gems);
        EXPECT_EQ(toGrant.success, c.paid);
        EXPECT_EQ(toGrant.productId, Gems);
        // A paid answer carries a 32-character transaction id, an unpaid one an empty id.
        EXPECT_EQ(toGrant.transactionId.size(), c.paid ? 32u : 0u);
        EXPECT_FALSE(toGrant.redelivered);

        std::optional<bool> plain;
        m_Service->BuyProduct(Gems, [&](bool success) { plain = success; });
        ASSERT_TRUE(m_App.RunUntil([&] { return plain.has_value(); }));
        EXPECT_EQ(*plain, c.paid);

        engine::Task<bool> awaited = m_Service->BuyProduct(Gems);
        ASSERT_TRUE(m_App.RunUntil([&] { return awaited.IsDone(); }));
        EXPECT_EQ(awaited.Result(), c.paid);
        // The awaitable confirms in the step after its awaiter's.
        m_App.RunFrames(2);

        if (c.paid)
        {
            // Only the one held for its grant is still pending at the store.
            const auto pending = sdk::SdkRegistry::Store().PendingPurchases();
            ASSERT_EQ(pending.size(), 1u);
            EXPECT_EQ(pending[0].transactionId, toGrant.transactionId);
            // Confirming by hand empties the store's list, so the next outcome starts with nothing
            // held.
            EXPECT_TRUE(m_Service->ConfirmPurchase(toGrant.transactionId));
            EXPECT_TRUE(sdk::SdkRegistry::Store().PendingPurchases().empty());
        }
    }
    EXPECT_TRUE(m_Redelivered.empty()) << "fresh purchases are answered, not delivered again";
}

TEST_F(IAPServiceTest, AThrowWhileAskingAnswersFalseInTheCallbackFormsAndFaultsTheAwaitable)
{
    sdk::SdkRegistry::Install(std::make_unique<ThrowingStore>());
    IAPService service(m_Settings, RuntimePlatform::Android);
    testing_support::LogCapture log;
    std::vector<bool> answers;
    service.BuyProduct(Gems, [&](bool success) { answers.push_back(success); });
    service.BuyProductToGrant(Gems,
                              [&](const IAPPurchase& purchase) { answers.push_back(purchase.success); });
    // No frames were run, so both callbacks must have been answered before their calls returned.
    // Each failure logs one error.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_TRUE(log.HasError("the store refused to ask"));

    engine::Task<bool> awaited = service.BuyProduct(Gems);
    // There is no callback to answer false here, so the exception travels in the task, already
    // faulted on return.
    EXPECT_TRUE(awaited.IsFaulted());
    EXPECT_THROW(awaited.Result(), std::runtime_error);
}

TEST_F(IAPServiceTest, APurchaseNotConfirmedIsDeliveredAgainOnceAtEachStartUntilConfirmed)
{
    Start();
    const IAPPurchase bought = BuyToGrant(Gems);
    ASSERT_TRUE(bought.success);

    // Killed before the goods were saved: the next start hands the same transaction again.
    for (int start = 0; start < 2; ++start)
    {
        SCOPED_TRACE(start);
        IAPService& service = Start();
        ASSERT_EQ(m_Redelivered.size(), 1u);
        EXPECT_TRUE(m_Redelivered[0].success);
        EXPECT_TRUE(m_Redelivered[0].redelivered);
        EXPECT_EQ(m_Redelivered[0].productId, Gems);
        EXPECT_EQ(m_Redelivered[0].transactionId, bought.transactionId);
        // The service also keeps the delivery in a list until it is confirmed, for code that asks
        // after the signal was raised.
        ASSERT_EQ(service.RedeliveredPurchases().size(), 1u);
    }

    // A restore in the same run does not hand it out a second time.
    engine::Task<bool> restore = m_Service->RestorePurchases();
    m_App.RunFrames(1);
    // The restore still answers true, because a redelivered purchase is waiting, although the
    // signal is not raised again.
    EXPECT_TRUE(restore.Result());
    EXPECT_EQ(m_Redelivered.size(), 1u);

    EXPECT_TRUE(m_Service->ConfirmPurchase(bought.transactionId));
    // Confirming clears both records: the service's list at once, and the store's, as the next
    // start shows by delivering nothing.
    EXPECT_TRUE(m_Service->RedeliveredPurchases().empty());
    Start();
    EXPECT_TRUE(m_Redelivered.empty());
}

TEST_F(IAPServiceTest, APendingPaymentIsDeliveredOnceItIsPaid)
{
    Start();
    SetOutcome("pending");
    // The buyer hears false, yet the store remembers the payment.
    EXPECT_FALSE(BuyToGrant(Gems).success);
    Start();
    EXPECT_TRUE(m_Redelivered.empty()) << "still pending";
    // The payment goes through between two runs: the start after this finds it paid and delivers
    // it with a transaction id.
    SetOutcome("success");
    Start();
    ASSERT_EQ(m_Redelivered.size(), 1u);
    EXPECT_EQ(m_Redelivered[0].productId, Gems);
    EXPECT_FALSE(m_Redelivered[0].transactionId.empty());
}

TEST_F(IAPServiceTest, ThePlainCallbackFormConfirmsOnceItHasAnswered)
{
    Start();
    bool granted = false;
    m_Service->BuyProduct(Gems,
                          [&](bool success)
                          {
                              // The goods are granted here; the store still holds the purchase.
                              EXPECT_EQ(sdk::SdkRegistry::Store().PendingPurchases().size(), 1u);
                              granted = success;
                          });
    ASSERT_TRUE(m_App.RunUntil([&] { return granted; }));
    // By now the callback has returned and the service has confirmed.
    EXPECT_TRUE(sdk::SdkRegistry::Store().PendingPurchases().empty());
    Start();
    EXPECT_TRUE(m_Redelivered.empty());
}

// The goods a plain form's caller grants: one stored record.
constexpr const char* GoodsKey = "goods";

// A coroutine keeps its reference parameters as references, so the service, the settings and the
// flag must live until it finishes.
engine::Task<void> BuyAndGrant(IAPService& service, engine::StoredSettings& settings, bool& granted)
{
    const engine::Task<bool> bought = service.BuyProduct(Gems);
    if (co_await bought)
    {
        // Only queued, not yet on disk. The service must wait for this write before it confirms,
        // which is what the next test checks.
        settings.QueueString(GoodsKey, "300 gems");
        granted = true;
    }
}

TEST_F(IAPServiceTest, ThePlainFormsConfirmOnlyOnceTheGrantIsOnDiskWithItsMark)
{
    // Four rounds: the callback and the awaitable form, each with goods that can be stored and
    // goods that cannot.
    for (const bool awaitable : {false, true})
        for (const bool storable : {true, false})
        {
            SCOPED_TRACE(std::string(awaitable ? "awaitable" : "callback") +
                         (storable ? "" : ", goods not storable"));
            ASSERT_TRUE(m_Settings.DeleteKey(GoodsKey));
            // Both keys are removed so that the checks below cannot be met by what an earlier
            // round stored.
            ASSERT_TRUE(m_Settings.DeleteKey(IAPService::GrantedKey));
            Start();
            // Set up after Start(), so the start itself writes freely. Refusing GoodsKey makes the
            // grant's write fail; "none" is a key that this test does not write.
            testing_support::RefusedWrites refused(m_Settings.File(), storable ? "none" : GoodsKey);
            testing_support::LogCapture log;
            bool granted = false;
            // Kept outside the branch so that the coroutine's task lives until the end of the
            // round.
            std::optional<engine::Task<void>> buyer;
            if (awaitable)
                buyer.emplace(BuyAndGrant(*m_Service, m_Settings, granted));
            else
                m_Service->BuyProduct(Gems,
                                      [&](bool success)
                                      {
                                          if (!success) return;
                                          m_Settings.QueueString(GoodsKey, "300 gems");
                                          granted = true;
                                      });
            ASSERT_TRUE(m_App.RunUntil([&] { return granted; }));
            // The awaitable form confirms a step after its awaiter has run, so frames come first,
            // and then the wait for the queued writes to be committed.
            m_App.RunFrames(2);
            m_Settings.WaitCommitted();
            // A second settings object reads the file afresh, so the checks see what is on disk
            // and not what m_Settings holds in memory.
            engine::StoredSettings fresh;
            ASSERT_TRUE(fresh.Open(m_Settings.File()));
            const auto pending = sdk::SdkRegistry::Store().PendingPurchases();
            if (storable)
            {
                EXPECT_EQ(fresh.GetString(GoodsKey), "300 gems");
                EXPECT_TRUE(pending.empty()) << "confirmed once on disk";
                // The mark is a JSON list of transaction ids. It is stored with the goods and
                // taken out after the confirmation, which leaves an empty list and not a missing
                // key.
                EXPECT_EQ(fresh.GetString(IAPService::GrantedKey), "[]") << "forgotten once confirmed";
            }
            else
            {
                EXPECT_FALSE(fresh.HasKey(GoodsKey));
                EXPECT_EQ(pending.size(), 1u) << "not confirmed: the grant is not on disk";
                // Goods and mark stand or fall together. A mark alone would make the next start
                // confirm a purchase whose goods were lost.
                EXPECT_FALSE(fresh.HasKey(IAPService::GrantedKey)) << "no mark without the goods";
                EXPECT_TRUE(log.HasError("did not reach the disk"));
                // Stops the test before pending[0] would read from an empty list.
                ASSERT_FALSE(pending.empty());
                // Clears the store for the next round, which would otherwise have this purchase
                // delivered again and find it still pending.
                ASSERT_TRUE(m_Service->ConfirmPurchase(pending[0].transactionId));
            }
        }
}

TEST_F(IAPServiceTest, APlainPurchaseGrantedButNotConfirmedIsOnlyConfirmedAtTheNextStart)
{
    Start();
    // The to-grant form leaves the purchase pending, and the mark is then written by hand to build
    // the state between grant and confirmation.
    const IAPPurchase bought = BuyToGrant(Gems);
    ASSERT_TRUE(bought.success);
    // Killed after the grant and its mark were committed, before the store heard of it.
    ASSERT_TRUE(m_Settings.SetString(IAPService::GrantedKey, "[\"" + bought.transactionId + "\"]"));
    // This start finds the pending transaction in the mark list, so it confirms it with the store
    // and does not hand it out.
    Start();
    EXPECT_TRUE(m_Redelivered.empty()) << "granted already: not delivered again";
    EXPECT_TRUE(sdk::SdkRegistry::Store().PendingPurchases().empty());
    m_Settings.WaitCommitted();
    // The id is dropped once confirmed, so the list does not grow from run to run.
    EXPECT_EQ(m_Settings.GetString(IAPService::GrantedKey), "[]");
    Start();
    EXPECT_TRUE(m_Redelivered.empty());
}

TEST_F(IAPServiceTest, ARestoreOfNothingIsNoSuccess)
{
    for (const RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer})
    {
        SCOPED_TRACE(static_cast<int>(platform));
        // The purchase made in the first round is never confirmed. Without this the second
        // platform would start with it still owed, and the restore of nothing would find
        // something.
        ASSERT_TRUE(m_Settings.DeleteKey(SdkSettings::StoreUnacknowledged));
        Start(platform);
        engine::Task<bool> nothing = m_Service->RestorePurchases();
        ASSERT_TRUE(m_App.RunUntil([&] { return nothing.IsDone(); }));
        // A restore that completes without finding a purchase answers false, on both platforms.
        EXPECT_FALSE(nothing.Result());

        const IAPPurchase bought = BuyToGrant(Gems);
        ASSERT_TRUE(bought.success);
        // The restart turns the unconfirmed purchase into a redelivered one, which is what makes
        // the following restore a success.
        Start(platform);
        ASSERT_EQ(m_Redelivered.size(), 1u);
        engine::Task<bool> restored = m_Service->RestorePurchases();
        ASSERT_TRUE(m_App.RunUntil([&] { return restored.IsDone(); }));
        EXPECT_TRUE(restored.Result());
        EXPECT_EQ(m_Redelivered.size(), 1u) << "granted through the one path, once";
    }
}

TEST_F(IAPServiceTest, RestoreAwayFromTheIPhoneAsksNoStore)
{
    auto owned = std::make_unique<ThrowingStore>();
    ThrowingStore& store = *owned;
    sdk::SdkRegistry::Install(std::move(owned));
    IAPService service(m_Settings, RuntimePlatform::Android);
    engine::Task<bool> restore = service.RestorePurchases();
    // Done on return with no frames run: off the iPhone a restore looks only at the purchases
    // already delivered again, and here there are none.
    ASSERT_TRUE(restore.IsDone());
    EXPECT_FALSE(restore.Result());
    EXPECT_EQ(store.restoreCalls, 0);
}

TEST_F(IAPServiceTest, LogsNameTransactionsButNeverReceipts)
{
    // Capturing begins before the first start, and the second start adds the redelivery, so the
    // log covers both ways a purchase reaches the service.
    testing_support::LogCapture log;
    Start();
    const IAPPurchase bought = BuyToGrant(Gems);
    Start();
    EXPECT_TRUE(log.Contains(bought.transactionId));
    for (const auto& line : log.Lines())
    {
        // "Payload" and "signature" are words from a receipt's text, so finding either in a line
        // would mean that a receipt was logged.
        EXPECT_EQ(line.text.find("Payload"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("signature"), std::string::npos) << line.text;
    }
}

TEST(StoreProductIdsTest, CollectsEachOrderIdOnce)
{
    testing_support::LogCapture log;
    std::vector<std::string> ids = {"a"};
    // Starting from "a", row 1 adds "b" and row 6 adds "c". Row 2 has no OrderId, row 3 an empty
    // one and row 4 repeats "a", so all three are passed over. Row 5 holds a number, which is
    // skipped with an error naming the table, the row and the field.
    StoreProductIds::Collect(R"({"GiftArray": [{"Id": 1, "OrderId": "b"}, {"Id": 2}, {"Id": 3, "OrderId": ""},
                                                {"Id": 4, "OrderId": "a"}, {"Id": 5, "OrderId": 7}, {"Id": 6, "OrderId": "c"}]})",
                             "GiftTable", "GiftArray", ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(log.HasError("GiftTable Id 5 OrderId"));

    // The root is an array, so there is no GiftArray to look up. The error is logged and the ids
    // gathered so far stay as they were.
    StoreProductIds::Collect("[1]", "GiftTable", "GiftArray", ids);
    EXPECT_TRUE(log.HasError("GiftTable has no GiftArray list"));
    EXPECT_EQ(ids.size(), 3u);
}

TEST(StoreProductIdsTest, TheContentSellsTheGemsAndPasses)
{
    testing_support::HeadlessApp app;
    // The content is optional for a test run, so its absence skips this test and does not fail it.
    if (!std::filesystem::is_regular_file(std::filesystem::path(GAME_CONTENT_DIR) / "catalog.json"))
        GTEST_SKIP() << "no content";
    ASSERT_TRUE(engine::ContentSystem::Initialize(GAME_CONTENT_DIR));
    const std::vector<std::string> ids = StoreProductIds::FromContent();
    // The ids are strings owned by the vector, so they remain valid after the content is shut
    // down.
    engine::ContentSystem::Shutdown();
    EXPECT_NE(std::find(ids.begin(), ids.end(), "com.idlebattle.gems.101"), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), "com.idlebattle.pass.101"), ids.end());
}

} // namespace
