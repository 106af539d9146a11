#pragma once

#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Action.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "platform/IPayChannel.h"
#include "ui/panels/IPanelAdGate.h"
#include "platform/records/NetPayInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class StoredSettings;
}

namespace LumoFrameWork
{
class SaveMgr;
class Timer;
} // namespace LumoFrameWork

class BuyPointMgr;
class UserMgr;

// The one gate through which the game spends real money and shows rewarded ads (record kind
// 19). Review mode refuses purchases; a tester account gets purchases and ads without the SDK;
// the skip-all-ads item skips ads. While the SDK works, input is blocked (and, for an ad, the
// battle paused).
//  - One request at a time: a second one while one is in flight answers false and reaches no
//    SDK. A request the SDK has not answered after TimeOutSeconds answers false and unblocks
//    input and the battle; a paid answer that comes later still grants its goods once, through
//    the goods granter.
//  - A paid purchase is kept by transaction id in the record. The caller's callback (or the
//    granter) grants the goods inside one save pass that also marks the order granted and
//    saves everything, so the goods and the mark reach the disk in one transaction; only once
//    it is committed is the purchase acknowledged to the store. A purchase the store delivers again (a
//    run killed before the acknowledgement) is granted through the granter unless the record
//    says its goods are granted already; either way it is then acknowledged.
class PayMgr : public LumoFrameWork::INetHandler,
               public LumoFrameWork::IDispose,
               public Injection::IInjectable,
               public IPanelAdGate
{
public:
    // Stored setting: seconds the gate waits for the SDK before it gives up.
    static constexpr const char* TimeOutKey = "pay.time_out_seconds";
    static constexpr double DefaultTimeOutSeconds = 120.0;
    static constexpr const char* PayFailTip = "支付失败:";

    // Grants the goods of a product when no caller waits for them (a purchase delivered again,
    // a late answer); true when they were granted.
    using GoodsGranter = std::function<bool(const std::string& productId)>;

    PayMgr();
    ~PayMgr() override;
    PayMgr(const PayMgr&) = delete;
    PayMgr& operator=(const PayMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    // Loads the record, becomes ready, then serves the purchases delivered meanwhile.
    void InitNetData(engine::Action<> callBack) override;
    void SaveNetData() override;
    void Dispose() override;

    // Buys one store product; payCbk gets true when the goods may be granted (and grants them).
    void Pay(const std::string& productId, engine::Action<bool> payCbk);
    // Shows one rewarded ad; payCbk gets true when the reward may be granted. page and tag are
    // not used.
    void PlayRewardAd(const std::string& page, const std::string& tag, engine::Action<bool> payCbk) override;

    // The services the gate talks to (those of SDKService when none is set before the load);
    // purchases they deliver again are served from then on.
    void SetChannel(IPayChannel* channel);
    IPayChannel* Channel() const { return m_Channel; }
    // The granter tried last (after those added), for every product.
    void SetGoodsGranter(GoodsGranter granter) { m_GoodsGranter = std::move(granter); }
    // A granter of the products of one owner: the added granters are tried in the order added,
    // then the one set, until one grants. A delivery none granted is tried again when a granter
    // is added (an owner that loads after the gate). Dropping the connection removes it.
    engine::Connection AddGoodsGranter(GoodsGranter granter);
    // A purchase or an ad is in flight.
    bool Busy() const { return m_Request.has_value(); }

    UserMgr* _userMgr = nullptr;
    LumoFrameWork::SaveMgr* _saveMgr = nullptr;
    LumoFrameWork::Timer* timer = nullptr;
    // Gets the order_finish point of each paid purchase.
    BuyPointMgr* _buyPointMgr = nullptr;
    // Where the saves land (StoredSettings::Main() when unset): read for the time-out, waited on
    // before a purchase is acknowledged.
    engine::StoredSettings* storedSettings = nullptr;
    std::optional<NetPayInfo> _netPayInfo;

private:
    enum class RequestKind
    {
        Purchase,
        Ad,
    };
    struct Request
    {
        RequestKind kind = RequestKind::Purchase;
        std::uint64_t serial = 0;
        std::string productId;
        engine::Action<bool> payCbk;
        float deadline = 0.0f;
    };

    engine::StoredSettings& Settings() const;
    // Starts waiting for the SDK: the request is held and the time-out armed.
    std::uint64_t BeginRequest(RequestKind kind, const std::string& productId, engine::Action<bool> payCbk);
    // The request of that serial when it is still the one waited for; it is no longer held.
    std::optional<Request> TakeRequest(std::uint64_t serial);
    void OnPurchaseAnswer(std::uint64_t serial, const PayPurchase& purchase);
    void OnAdAnswer(std::uint64_t serial, bool success);
    void OnTimeOutTick();
    void GiveUp(Request request);

    // Steps 1 to 4 of a paid purchase: the history, the order, the first-purchase mark, the save.
    void RecordPurchase(const std::string& productId, const std::string& transactionId);
    NetPayOrder* FindOrder(const std::string& transactionId);
    // Runs grant (none: the goods were granted before), marks the order granted and saves
    // everything, all in one save pass; acknowledges the purchase once that pass is on disk.
    // A grant answering false (not granted, or the gate went with it) ends it there.
    void GrantAndFinish(const std::string& transactionId, const std::function<bool()>& grant);
    // A paid purchase without a caller: grant it unless granted already, then acknowledge.
    void OnPurchaseDelivered(const PayPurchase& purchase);
    void ServeDelivered(const PayPurchase& purchase);
    // The goods of a paid purchase without a caller, from the first granter that grants them;
    // false (the purchase kept for a later granter) when none does.
    bool GrantGoods(const std::string& productId, const std::string& transactionId);
    void RetryUngranted();

    class GranterList;

    IPayChannel* m_Channel = nullptr;
    std::unique_ptr<IPayChannel> m_OwnChannel;
    GoodsGranter m_GoodsGranter;
    std::shared_ptr<GranterList> m_Granters;
    // Paid purchases no granter took, by product and transaction id.
    std::vector<PayPurchase> m_Ungranted;
    std::optional<Request> m_Request;
    std::uint64_t m_Serial = 0;
    // Purchases delivered before the record had loaded.
    std::vector<PayPurchase> m_Delivered;
    engine::Connection m_DeliveredConnection;
    engine::Connection m_TimeOutTick;
    engine::LifetimeGuard m_Lifetime;
};
