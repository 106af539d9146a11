#pragma once

#include "platform/minigame/HttpRestful.h"
#include "platform/minigame/IAPRecords.h"
#include "platform/minigame/Utils.h"
#include "platform/minigame/WenloResp.h"

#include "engine/routine/Task.h"

#include <string>

namespace Ferrant::IAP
{

// The shop client: the order's state lives on the backend, each step is one request.
class IAPManager
{
public:
    static constexpr const char* PlaceOrderFailed = "下单失败:";
    static constexpr const char* QuerySuperseded = "查询待处理订单失败:重复查询";
    // The start of the message of a reply that succeeded without the data its query asked for.
    static constexpr const char* NoReplyData = "回复数据缺失:";

    static inline std::string CustomerServiceTitle;
    static inline std::string CustomerServiceImage;
    static inline std::string OfferId;
    static inline int QueryPendingOrderRequestIndex = 0;

    static engine::Task<QueryShopProductsResult> QueryShopProducts();
    // T is MidasPayOption (the host's virtual payment) or std::string (customer service).
    template <class T> static engine::Task<PlaceOrderResult<T>> PlaceOrder(std::string productId, int amount);
    // Throws std::runtime_error "Ferrant未初始化" before Init.
    static engine::Task<OperationResult> RequestPay(const std::string& productId, int amount,
                                                    const std::string& zoneId);
    // The newest query wins: an older one still running fails with QuerySuperseded.
    static engine::Task<QueryPendingOrderResult> QueryPendingOrder();
    static engine::Task<ConfirmPurchaseResult> ConfirmPurchase(std::string orderId);

    // 1 for iOS and any unknown platform, 51 for Android and Windows (compared in lower case).
    static PayMethod PaymentModeFor(const std::string& platform);

    // The settings and the query count back to their first state (tests).
    static void Reset();

private:
    static ReqPlaceOrder MakeOrderRequest(const std::string& productId, int amount);
};

template <class T> engine::Task<PlaceOrderResult<T>> IAPManager::PlaceOrder(std::string productId, int amount)
{
    const std::string body =
        Utils::JsonText(LumoFrameWork::RecordJson::ToJson(MakeOrderRequest(productId, amount)));
    const HttpRestful::Reply reply =
        co_await HttpRestful::PostAsync(HttpRestful::Url("/default/product/createOrder"), body);
    PlaceOrderResult<T> result;
    const auto envelope = reply.success ? WenloResp<PlaceOrderResult<T>>::Parse(reply.body) : std::nullopt;
    // An order the backend says it did not create is no order, whatever the envelope's code.
    if (!envelope || envelope->code != 0 || !envelope->data.success || envelope->data.orderId.empty())
    {
        result.success = false;
        result.message = PlaceOrderFailed + reply.body;
        result.orderId = "";
        co_return result;
    }
    result.success = true;
    result.message = envelope->data.message;
    result.orderId = envelope->data.orderId;
    result.param = envelope->data.param;
    co_return result;
}

} // namespace Ferrant::IAP
