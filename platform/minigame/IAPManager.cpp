/*
 * Asks the backend for products, pending orders and purchase confirmations, and hands payments to
 * the running platform. Each backend call posts JSON through HttpRestful and turns the reply into
 * a result: a failed request passes its text on, a reply without the needed data fails with
 * NoReplyData before the text, and otherwise the data is copied out. The open id comes from
 * Information, so Core::Login has to fill it before orders are queried or confirmed.
 */
#include "platform/minigame/IAPManager.h"

#include "platform/minigame/Core.h"
#include "platform/minigame/Information.h"

#include <cctype>
#include <stdexcept>

namespace Ferrant::IAP
{
namespace
{

// tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes, hence
// the cast to unsigned char first.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// Letter case does not matter: "Android" and "android" both give WeChatMiniGameV2. Any name other
// than the two, an empty one included, gives WeChatJSAPI.
PayMethod IAPManager::PaymentModeFor(const std::string& platform)
{
    const std::string name = Lower(platform);
    if (name == "android" || name == "windows") return PayMethod::WeChatMiniGameV2;
    return PayMethod::WeChatJSAPI;
}

// Reads the open id and the platform name at the time of the call, so Init and Login must have
// filled them; productId and amount are taken unchecked.
ReqPlaceOrder IAPManager::MakeOrderRequest(const std::string& productId, int amount)
{
    ReqPlaceOrder request;
    request.openid = Information::OpenId;
    request.productId = productId;
    request.productNum = amount;
    request.paymentMode = PaymentModeFor(Information::SystemInfo.platform);
    return request;
}

engine::Task<QueryShopProductsResult> IAPManager::QueryShopProducts()
{
    const HttpRestful::Reply reply =
        co_await HttpRestful::PostAsync(HttpRestful::Url("/default/product/getProductList"), "{}");
    QueryShopProductsResult result;
    if (!reply.success)
    {
        result.Fail(reply.body);
        co_return result;
    }
    // A list of no products is a list; anything else in its place is no answer.
    const auto envelope = WenloResp<std::vector<ShopProductInfo>>::ParseWithData(reply.body);
    if (!envelope)
    {
        result.Fail(NoReplyData + reply.body);
        co_return result;
    }
    result.Succeed("success");
    result.products = envelope->data;
    co_return result;
}

engine::Task<OperationResult> IAPManager::RequestPay(const std::string& productId, int amount,
                                                     const std::string& zoneId)
{
    // This is no coroutine, so the exception leaves the call itself and not the awaited task.
    // Core::Login reports the same state as a failed result instead.
    if (!Core::RunningPlatform) throw std::runtime_error(Core::NotInitialised);
    return Core::RunningPlatform->RequestPay(productId, amount, zoneId);
}

engine::Task<QueryPendingOrderResult> IAPManager::QueryPendingOrder()
{
    // Only the newest query may deliver. If a first call takes 1 and a second takes 2 before the
    // first reply arrives, the first finds 1 against 2 and fails with QuerySuperseded, whichever
    // reply comes first.
    const int index = ++QueryPendingOrderRequestIndex;
    const nlohmann::ordered_json body = {{"openid", Information::OpenId}};
    const HttpRestful::Reply reply = co_await HttpRestful::PostAsync(
        HttpRestful::Url("/default/product/getUserOrders"), Utils::JsonText(body));
    QueryPendingOrderResult result;
    if (!reply.success)
    {
        result.Fail(reply.body);
        co_return result;
    }
    if (index != QueryPendingOrderRequestIndex)
    {
        result.Fail(QuerySuperseded);
        co_return result;
    }
    // Requiring "paidList" keeps a reply without the list from passing for a player with no
    // pending orders.
    const auto envelope = WenloResp<PendingOrderData>::ParseWithData(reply.body, {"paidList"});
    if (!envelope)
    {
        result.Fail(NoReplyData + reply.body);
        co_return result;
    }
    result.Succeed("success");
    result.paidList = envelope->data.paidList;
    co_return result;
}

// The order id is taken by value, so the coroutine owns its text and does not depend on the
// caller's string.
engine::Task<ConfirmPurchaseResult> IAPManager::ConfirmPurchase(std::string orderId)
{
    const nlohmann::ordered_json body = {{"openid", Information::OpenId}, {"orderId", orderId}};
    const HttpRestful::Reply reply = co_await HttpRestful::PostAsync(
        HttpRestful::Url("/default/product/finishOrder"), Utils::JsonText(body));
    ConfirmPurchaseResult result;
    if (!reply.success)
    {
        result.Fail(reply.body);
        co_return result;
    }
    const auto envelope = WenloResp<RespConfirmPurchase>::ParseWithData(reply.body, {"itemList"});
    if (!envelope)
    {
        result.Fail(NoReplyData + reply.body);
        co_return result;
    }
    result.Succeed("success");
    result.itemList = envelope->data.itemList;
    co_return result;
}

// Clears the texts that Core::Init sets and restarts the query numbers; the platform itself is
// dropped by Core::Reset.
void IAPManager::Reset()
{
    CustomerServiceTitle.clear();
    CustomerServiceImage.clear();
    OfferId.clear();
    QueryPendingOrderRequestIndex = 0;
}

} // namespace Ferrant::IAP
