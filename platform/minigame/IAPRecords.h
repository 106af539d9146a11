/*
 * Holds the data the shop exchanges with its backend and the results its queries complete with.
 * The structs that list their members in RECORD_FIELDS are the JSON shapes, so renaming a member
 * renames its JSON key. The classes derived from OperationResult put a list of such structs beside
 * the success flag, code and message.
 */
#pragma once

#include "platform/minigame/OperationResult.h"

#include "core/save/RecordFields.h"
#include "core/save/RecordJson.h"

#include <cstdint>
#include <string>
#include <vector>

// The shop's records, read and written by member name.
namespace Ferrant::IAP
{

// Each number is written out and the sequence has gaps, so a new entry needs its own explicit
// value.
enum class PayMethod : std::int32_t
{
    Invalid = 0,
    WeChatJSAPI = 1,
    WeChat = 2,
    WeChatNative = 4,
    AliPay = 10,
    ByteDance = 40,
    WeChatMiniGame = 50,
    WeChatMiniGameV2 = 51,
    QQ = 60,
    MeiTuan = 80,
};

struct ReqPlaceOrder
{
    std::string openid;
    std::string productId;
    std::int32_t productNum = 0;
    PayMethod paymentMode = PayMethod::Invalid;
    RECORD_FIELDS(ReqPlaceOrder, openid, productId, productNum, paymentMode)
};

struct MidasPayOption
{
    std::int32_t buyQuantity = 0;
    RECORD_FIELDS(MidasPayOption, buyQuantity)
};

// Used twice by IAPManager::PlaceOrder: as the data inside the reply envelope and as the value
// returned to the caller. After a failure the message ends with the raw reply body, while orderId
// is empty and param keeps its default.
template <class T> struct PlaceOrderResult
{
    bool success = false;
    std::string message;
    std::string orderId;
    // The braces value-initialise either kind of T, so an unfilled MidasPayOption has buyQuantity
    // 0 and an unfilled string is empty.
    T param{};
    RECORD_FIELDS(PlaceOrderResult, success, message, orderId, param)
};

struct ProductItem
{
    std::string itemId;
    std::int32_t itemNum = 0;
    std::string itemName;
    RECORD_FIELDS(ProductItem, itemId, itemNum, itemName)
};

struct ShopProductInfo
{
    std::string productId;
    std::string productName;
    std::int32_t price = 0;
    std::string productDesc;
    std::int32_t productType = 0;
    std::vector<ProductItem> itemList;
    RECORD_FIELDS(ShopProductInfo, productId, productName, price, productDesc, productType, itemList)
};

struct OrderInformation
{
    std::string orderId;
    std::string productId;
    std::int32_t productNum = 0;
    RECORD_FIELDS(OrderInformation, orderId, productId, productNum)
};

struct PendingOrderData
{
    std::vector<OrderInformation> paidList;
    RECORD_FIELDS(PendingOrderData, paidList)
};

struct AssetChangeInformation
{
    std::string itemId;
    std::int32_t itemNum = 0;
    std::int32_t addItem = 0;
    RECORD_FIELDS(AssetChangeInformation, itemId, itemNum, addItem)
};

struct RespConfirmPurchase
{
    std::vector<AssetChangeInformation> itemList;
    RECORD_FIELDS(RespConfirmPurchase, itemList)
};

// Like the other results here, it starts out failed (success false, code -1) with an empty list,
// so a filled list does not mean success until Succeed is called.
class QueryShopProductsResult : public OperationResult
{
public:
    std::vector<ShopProductInfo> products;
};

class QueryPendingOrderResult : public OperationResult
{
public:
    std::vector<OrderInformation> paidList;
};

class ConfirmPurchaseResult : public OperationResult
{
public:
    std::vector<AssetChangeInformation> itemList;
};

} // namespace Ferrant::IAP
