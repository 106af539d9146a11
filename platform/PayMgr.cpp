/*
 * Carries one purchase or ad at a time from the caller to the channel and back, and settles paid
 * purchases with the store. Pay and PlayRewardAd hold a request under a serial; the answer or the
 * time-out takes it out, whichever comes first, and the later one finds nothing. Paid purchases
 * with no waiting caller go through OnPurchaseDelivered and ServeDelivered to the granters. Both
 * paths meet in GrantAndFinish, which marks the order, saves and then confirms. Deliveries need
 * the loaded record, so they wait in m_Delivered until InitNetData has it.
 */
#include "platform/PayMgr.h"

#include "core/GameConfig.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/save/SavePass.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "platform/BuyPointMgr.h"
#include "platform/SDKPayChannel.h"
#include "platform/SDKService.h"
#include "player/UserMgr.h"
#include "sdk/SdkSettings.h"

#include <algorithm>
#include <cmath>
#include <utility>

using LumoFrameWork::EventManager;
using LumoFrameWork::GameConfig;

// The added granters, in order; a Connection removes its own.
class PayMgr::GranterList final : public engine::ConnectionSource
{
public:
    std::uint64_t Add(GoodsGranter granter)
    {
        // Tokens count up from 1 and are not reused, so a connection whose entry is gone cannot
        // remove a granter added later.
        m_Entries.push_back({++m_Token, std::move(granter)});
        return m_Token;
    }
    bool Disconnect(std::uint64_t token) override
    {
        const auto found = Find(token);
        if (found == m_Entries.end()) return false;
        m_Entries.erase(found);
        return true;
    }
    bool IsConnected(std::uint64_t token) const override
    {
        return std::any_of(m_Entries.begin(), m_Entries.end(),
                           [token](const Entry& entry) { return entry.token == token; });
    }
    // A copy: a granter may add or remove granters.
    std::vector<GoodsGranter> Snapshot() const
    {
        std::vector<GoodsGranter> granters;
        for (const Entry& entry : m_Entries)
            granters.push_back(entry.granter);
        return granters;
    }

private:
    struct Entry
    {
        std::uint64_t token = 0;
        GoodsGranter granter;
    };
    std::vector<Entry>::iterator Find(std::uint64_t token)
    {
        return std::find_if(m_Entries.begin(), m_Entries.end(),
                            [token](const Entry& entry) { return entry.token == token; });
    }
    std::vector<Entry> m_Entries;
    std::uint64_t m_Token = 0;
};

PayMgr::PayMgr() = default;

PayMgr::~PayMgr() = default;

void PayMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(_userMgr);
    injector.Member(_saveMgr);
    injector.Member(timer);
    // Made after this manager at load, then handed over (GameLoadState.HandOverBuyPoints).
    if (injector.GetContext().Contains(typeid(BuyPointMgr))) injector.Member(_buyPointMgr);
}

void PayMgr::InitNetData(engine::Action<> callBack)
{
    // A channel set beforehand is kept. Either way it is connected before the load starts, so a
    // purchase delivered while the record loads is caught and held.
    if (m_Channel == nullptr)
    {
        m_OwnChannel = std::make_unique<SDKPayChannel>(SDKService::IAP());
        SetChannel(m_OwnChannel.get());
    }
    LoadNetRecord<NetPayInfo>(_saveMgr, GameEnum::NetType::PayMgr,
                              [this, callBack](NetPayInfo& record)
                              {
                                  // The record has to be in place before the held purchases are
                                  // served: ServeDelivered looks in it for orders granted earlier.
                                  _netPayInfo = std::move(record);
                                  FinishInit(callBack);
                                  std::vector<PayPurchase> delivered;
                                  // Taken out first, so the loop walks a list that nothing called
                                  // from it can change.
                                  delivered.swap(m_Delivered);
                                  for (const PayPurchase& purchase : delivered)
                                      ServeDelivered(purchase);
                              });
}

void PayMgr::SaveNetData()
{
    // Before the load has finished there is no record, and saving does nothing rather than write
    // an empty one over the stored one.
    if (_netPayInfo) SaveNetRecord(_saveMgr, GameEnum::NetType::PayMgr, *_netPayInfo);
}

void PayMgr::Dispose()
{
    // SDK answers still on their way check a handle watched from this guard, so expiring it makes
    // them do nothing.
    m_Lifetime.Expire();
    m_DeliveredConnection.Disconnect();
    m_TimeOutTick.Disconnect();
    m_Request.reset();
    m_Delivered.clear();
    m_Ungranted.clear();
    // Cleared before m_OwnChannel is reset, since it may point at that very object.
    m_Channel = nullptr;
    m_OwnChannel.reset();
    _userMgr = nullptr;
    _buyPointMgr = nullptr;
    _saveMgr = nullptr;
    timer = nullptr;
}

engine::Connection PayMgr::AddGoodsGranter(GoodsGranter granter)
{
    // An empty std::function throws when called, so it is kept out of the list GrantGoods walks.
    if (!granter) return {};
    if (!m_Granters) m_Granters = std::make_shared<GranterList>();
    const std::uint64_t token = m_Granters->Add(std::move(granter));
    engine::Connection connection(m_Granters, token);
    // The new granter may be called right here, before the caller holds the connection, so its
    // owner must be ready to grant when it adds it.
    RetryUngranted();
    return connection;
}

bool PayMgr::GrantGoods(const std::string& productId, const std::string& transactionId)
{
    // The walk stops at the first granter that answers true, so goods are granted once. With A, B
    // and C added and B answering true, neither C nor m_GoodsGranter is asked.
    bool granted = false;
    if (m_Granters)
        for (const GoodsGranter& granter : m_Granters->Snapshot())
            if (granter(productId))
            {
                granted = true;
                break;
            }
    if (!granted && m_GoodsGranter) granted = m_GoodsGranter(productId);
    if (granted) return true;
    // Nobody granted the goods: a granter added later, or the store at the next start, gets it.
    engine::Log::Failure("nobody grants the goods of " + productId + " (transaction " + transactionId +
                         "); kept for a later granter and the next start");
    // The same transaction can come again while it waits. It is kept once per id, and one without
    // an id is not kept, because ServeDelivered would refuse it anyway.
    const bool kept = std::any_of(m_Ungranted.begin(), m_Ungranted.end(),
                                  [&transactionId](const PayPurchase& purchase)
                                  { return purchase.transactionId == transactionId; });
    if (!kept && !transactionId.empty()) m_Ungranted.push_back(PayPurchase{true, productId, transactionId});
    return false;
}

void PayMgr::RetryUngranted()
{
    if (!_netPayInfo || m_Ungranted.empty()) return;
    // Swapped out before the loop: a purchase that again finds no granter is pushed back to
    // m_Ungranted by GrantGoods, which would upset a loop over the member itself.
    std::vector<PayPurchase> waiting;
    waiting.swap(m_Ungranted);
    for (const PayPurchase& purchase : waiting)
        ServeDelivered(purchase);
}

void PayMgr::SetChannel(IPayChannel* channel)
{
    // The old channel is let go first, so deliveries come from one channel at a time.
    m_DeliveredConnection.Disconnect();
    m_Channel = channel;
    if (m_Channel == nullptr) return;
    m_DeliveredConnection =
        m_Channel->OnPurchaseDelivered.Connect(m_Lifetime.Bind(this, &PayMgr::OnPurchaseDelivered));
    // The signal tells nothing of purchases delivered before the connection was made, so they are
    // fetched here. If the record has not loaded, they join m_Delivered.
    for (const PayPurchase& purchase : m_Channel->EarlierDeliveries())
        OnPurchaseDelivered(purchase);
}

engine::StoredSettings& PayMgr::Settings() const
{
    return storedSettings != nullptr ? *storedSettings : engine::StoredSettings::Main();
}

// The early exits answer within this call, so payCbk may run before Pay returns. Once the store is
// asked, the callback waits for OnPurchaseAnswer or GiveUp.
void PayMgr::Pay(const std::string& productId, engine::Action<bool> payCbk)
{
    // Review mode is asked first: it wins over the tester list.
    if (GameConfig::ShowVerify)
    {
        Tools::Notify(payCbk, false);
        return;
    }
    if (GameConfig::IsWhiteTicket)
    {
        Tools::Notify(payCbk, true);
        return;
    }
    if (Busy())
    {
        engine::Log::Failure("another purchase or ad is in flight; " + productId + " is not bought");
        Tools::Notify(payCbk, false);
        return;
    }
    if (m_Channel == nullptr)
    {
        engine::Log::Failure("no store service; " + productId + " is not bought");
        EventManager::TipEvent.BroadCastEvent(std::string(PayFailTip) + productId);
        Tools::Notify(payCbk, false);
        return;
    }
    EventManager::GameIgnoreAllEvent.BroadCastEvent(true, true);
    // Held before the store is asked, so that the answer finds its request by serial.
    const std::uint64_t serial = BeginRequest(RequestKind::Purchase, productId, std::move(payCbk));
    // The answer may outlive the gate; the handle lets the lambda notice that instead of using a
    // dangling pointer.
    const engine::Handle<PayMgr> self = m_Lifetime.Watch(this);
    m_Channel->BuyProduct(productId,
                          [self, serial](const PayPurchase& purchase)
                          {
                              if (self) self->OnPurchaseAnswer(serial, purchase);
                          });
}

void PayMgr::PlayRewardAd(const std::string& page, const std::string& tag, engine::Action<bool> payCbk)
{
    (void)page;
    (void)tag;
    if ((_userMgr != nullptr && _userMgr->SkipAllAd()) || GameConfig::IsWhiteTicket)
    {
        Tools::Notify(payCbk, true);
        return;
    }
    if (Busy())
    {
        engine::Log::Failure("another purchase or ad is in flight; no ad is shown");
        Tools::Notify(payCbk, false);
        return;
    }
    if (m_Channel == nullptr)
    {
        engine::Log::Failure("no ad service; no ad is shown");
        Tools::Notify(payCbk, false);
        return;
    }
    // Both stay in force until OnAdAnswer or GiveUp lifts them, so every exit that shows no ad has
    // to come before this line.
    EventManager::GamePauseStateEvent.BroadCastEvent(true);
    EventManager::GameIgnoreAllEvent.BroadCastEvent(true, true);
    const std::uint64_t serial = BeginRequest(RequestKind::Ad, {}, std::move(payCbk));
    const engine::Handle<PayMgr> self = m_Lifetime.Watch(this);
    m_Channel->ShowRewardedAd(
        [self, serial](bool success)
        {
            if (self) self->OnAdAnswer(serial, success);
        });
}

std::uint64_t PayMgr::BeginRequest(RequestKind kind, const std::string& productId,
                                   engine::Action<bool> payCbk)
{
    Request request;
    request.kind = kind;
    request.serial = ++m_Serial;
    request.productId = productId;
    request.payCbk = std::move(payCbk);
    double seconds = sdk::SdkSettings::Number(Settings(), TimeOutKey, DefaultTimeOutSeconds);
    // Written as a negation so that NaN, which compares false with everything, falls back to the
    // default just as zero and negative values do.
    if (!(seconds > 0.0))
    {
        engine::Log::Failure(std::string(TimeOutKey) + " must be positive, not " + std::to_string(seconds) +
                             "; waiting " + std::to_string(DefaultTimeOutSeconds) + " s");
        seconds = DefaultTimeOutSeconds;
    }
    // The monotonic clock: the wait runs out whether the battle is paused or time is scaled.
    request.deadline = LumoFrameWork::Timer::GetTime() + static_cast<float>(seconds);
    m_Request = std::move(request);
    if (timer != nullptr)
        m_TimeOutTick =
            timer->OneSecondTickIgnorePauseListener.Connect(m_Lifetime.Bind(this, &PayMgr::OnTimeOutTick));
    else
        engine::Log::Failure("no timer; the request is never given up");
    return m_Serial;
}

// The serial ties an answer to its own request. If request 7 was given up and 8 is in flight, a
// late answer for 7 gets nullopt here and leaves 8 waiting.
std::optional<PayMgr::Request> PayMgr::TakeRequest(std::uint64_t serial)
{
    if (!m_Request || m_Request->serial != serial) return std::nullopt;
    std::optional<Request> request = std::move(m_Request);
    // A moved-from optional still holds a value; without the reset Busy would stay true and block
    // every later request.
    m_Request.reset();
    m_TimeOutTick.Disconnect();
    return request;
}

void PayMgr::OnTimeOutTick()
{
    // Checked on a one-second tick, so giving up can come slightly after the deadline. A request
    // begun at clock 50 with the default 120 s has deadline 170 and ends on the first tick at 170
    // or later.
    if (!m_Request || LumoFrameWork::Timer::GetTime() < m_Request->deadline) return;
    std::optional<Request> request = TakeRequest(m_Request->serial);
    GiveUp(std::move(*request));
}

void PayMgr::GiveUp(Request request)
{
    if (request.kind == RequestKind::Purchase)
    {
        engine::Log::Failure("the store did not answer for " + request.productId + "; given up");
        EventManager::TipEvent.BroadCastEvent(std::string(PayFailTip) + request.productId);
        // Unblocked before the callback: if payCbk starts another purchase, the block that one
        // sets is not lifted here.
        EventManager::GameIgnoreAllEvent.BroadCastEvent(false, false);
        Tools::Notify(request.payCbk, false);
        return;
    }
    engine::Log::Failure("the ad service did not answer; given up");
    Tools::Notify(request.payCbk, false);
    EventManager::GameIgnoreAllEvent.BroadCastEvent(false, false);
    EventManager::GamePauseStateEvent.BroadCastEvent(false);
}

void PayMgr::OnPurchaseAnswer(std::uint64_t serial, const PayPurchase& purchase)
{
    // Taking the request first clears Busy, so a callback run further down may start a new one.
    // The local copy also keeps the callback and product id alive if the gate goes away.
    std::optional<Request> request = TakeRequest(serial);
    if (!request)
    {
        // Given up already: a paid answer still owes its goods.
        if (purchase.success) OnPurchaseDelivered(purchase);
        return;
    }
    const std::string& productId = request->productId;
    bool success = purchase.success;
    if (success && !purchase.productId.empty() && purchase.productId != productId)
        engine::Log::Failure("the store answered for " + purchase.productId + " to a purchase of " +
                             productId);
    const NetPayOrder* known = success ? FindOrder(purchase.transactionId) : nullptr;
    if (known != nullptr)
    {
        // The store answered a transaction that was served already: nothing new was bought.
        engine::Log::Failure("transaction " + purchase.transactionId + " of " + productId +
                             " was served before");
        // The empty grant hands out no goods; it only saves and confirms again, so that the store
        // stops delivering the transaction. The caller still gets false, as this purchase brought
        // nothing new.
        if (known->granted) GrantAndFinish(purchase.transactionId, {});
        success = false;
    }
    else if (success)
        RecordPurchase(productId, purchase.transactionId);
    else
        EventManager::TipEvent.BroadCastEvent(std::string(PayFailTip) + productId);
    EventManager::GameIgnoreAllEvent.BroadCastEvent(false, false);
    if (!success)
    {
        Tools::Notify(request->payCbk, false);
        return;
    }
    // The callback may destroy the gate. The handle then turns false, and GrantAndFinish returns
    // without touching members that are gone.
    const engine::Handle<PayMgr> self = m_Lifetime.Watch(this);
    GrantAndFinish(purchase.transactionId,
                   [&]
                   {
                       // A callback reports no result, so its goods count as granted once it has
                       // returned with the gate still alive. Without a callback the granters
                       // decide.
                       if (!request->payCbk) return GrantGoods(productId, purchase.transactionId);
                       Tools::Notify(request->payCbk, true);
                       return static_cast<bool>(self);
                   });
}

void PayMgr::OnAdAnswer(std::uint64_t serial, bool success)
{
    std::optional<Request> request = TakeRequest(serial);
    if (!request)
    {
        engine::Log::Info("PayMgr: an ad answered after the gate had given up; no reward");
        return;
    }
    // The callback runs while the battle is still paused and input blocked; both are lifted after
    // it, in the reverse order of PlayRewardAd.
    Tools::Notify(request->payCbk, success);
    EventManager::GameIgnoreAllEvent.BroadCastEvent(false, false);
    EventManager::GamePauseStateEvent.BroadCastEvent(false);
}

void PayMgr::RecordPurchase(const std::string& productId, const std::string& transactionId)
{
    if (_netPayInfo)
    {
        // buys gets every recorded purchase, but orders only those with an id, since FindOrder
        // could not match the others. An order starts as not granted; GrantAndFinish sets the
        // mark.
        _netPayInfo->buys.push_back(productId);
        if (!transactionId.empty())
            _netPayInfo->orders.push_back(NetPayOrder{transactionId, productId, false});
    }
    else
        engine::Log::Failure("the record has not loaded; " + productId + " is not recorded");
    if (transactionId.empty())
        engine::Log::Failure("the purchase of " + productId +
                             " has no transaction id; it cannot be acknowledged");
    // Sent ahead of the save-all event, so what its listeners change at once can be part of that
    // save.
    EventManager::CostMoneySuccessEvent.BroadCastEvent(productId);
    EventManager::GameExitEvent.BroadCastEvent();
    // The gate's own record is saved even where nobody answers the save-all event.
    SaveNetData();
    if (_buyPointMgr != nullptr) _buyPointMgr->OrderFinish(productId);
}

// The result points into the orders vector, and a later RecordPurchase may move its elements. Look
// the order up again after anything that can append, as GrantAndFinish does after the grant.
NetPayOrder* PayMgr::FindOrder(const std::string& transactionId)
{
    if (!_netPayInfo || transactionId.empty()) return nullptr;
    auto& orders = _netPayInfo->orders;
    const auto found = std::find_if(orders.begin(), orders.end(),
                                    [&transactionId](const NetPayOrder& order)
                                    { return order.transactionId == transactionId; });
    return found != orders.end() ? &*found : nullptr;
}

void PayMgr::GrantAndFinish(const std::string& transactionId, const std::function<bool()>& grant)
{
    engine::StoredSettings& settings = Settings();
    const std::uint64_t failedBefore = settings.FailedWrites();
    {
        // The goods, whatever their owners save on the way, and the order's mark are one save
        // pass: on disk together or not at all.
        const LumoFrameWork::SavePass pass(_saveMgr);
        // A grant that did not happen (or took the gate with it) leaves the order unmarked.
        if (grant && !grant()) return;
        if (NetPayOrder* order = FindOrder(transactionId)) order->granted = true;
        // Without an id there is no order to mark and nothing to confirm to the store.
        if (transactionId.empty()) return;
        EventManager::GameExitEvent.BroadCastEvent();
        SaveNetData();
    }
    // The store hears of it only once that pass is committed.
    if (!settings.IsOpen())
    {
        engine::Log::Failure("no stored settings; transaction " + transactionId + " is not acknowledged");
        return;
    }
    // Waited for before the counter is read, so that a failure of this pass is already counted. If
    // FailedWrites was 2 before the pass and is 3 now, the purchase is not confirmed and stays
    // pending at the store.
    settings.WaitCommitted();
    if (settings.FailedWrites() != failedBefore)
    {
        engine::Log::Failure("the save did not commit; transaction " + transactionId +
                             " is not acknowledged and comes again at the next start");
        return;
    }
    // The channel can be null by now if the grant or a listener called Dispose or
    // SetChannel(nullptr).
    if (m_Channel != nullptr) m_Channel->ConfirmPurchase(transactionId);
}

void PayMgr::OnPurchaseDelivered(const PayPurchase& purchase)
{
    if (!purchase.success) return;
    if (!_netPayInfo)
    {
        // Without the record it is unknown whether this transaction was granted before, and
        // serving it now could grant it twice.
        m_Delivered.push_back(purchase);
        return;
    }
    ServeDelivered(purchase);
}

void PayMgr::ServeDelivered(const PayPurchase& purchase)
{
    if (purchase.transactionId.empty())
    {
        // With no id, a repeated delivery could not be told from a new purchase, and its goods
        // might be granted again each time.
        engine::Log::Failure("a purchase of " + purchase.productId +
                             " came without a transaction id; not granted");
        return;
    }
    const NetPayOrder* order = FindOrder(purchase.transactionId);
    if (order != nullptr && order->granted)
    {
        engine::Log::Info("PayMgr: transaction " + purchase.transactionId + " of " + order->productId +
                          " was granted before; acknowledged now");
        GrantAndFinish(purchase.transactionId, {});
        return;
    }
    // Only an unknown transaction is recorded. If T1 was recorded but the run ended before its
    // mark, the next delivery finds the order ungranted and goes straight to the grant, so buys
    // does not list it twice.
    if (order == nullptr) RecordPurchase(purchase.productId, purchase.transactionId);
    GrantAndFinish(purchase.transactionId,
                   [this, &purchase]
                   {
                       // On false the order stays unmarked and unconfirmed. GrantGoods has kept
                       // the purchase, and RetryUngranted brings it back through ServeDelivered
                       // when a granter is added.
                       if (!GrantGoods(purchase.productId, purchase.transactionId)) return false;
                       engine::Log::Info("PayMgr: transaction " + purchase.transactionId + " of " +
                                         purchase.productId + " granted on delivery");
                       return true;
                   });
}
