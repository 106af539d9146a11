#include "MiniGameFixture.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace
{

using Ferrant::Information;
using Ferrant::IAP::IAPManager;
using Ferrant::IAP::PayMethod;
using minigame_test::MiniGameBackend;
using minigame_test::MiniGameFixture;
using Json = nlohmann::ordered_json;

constexpr const char* CreateOrder = "/default/product/createOrder";

TEST(MiniGameShop, PlatformNamesChooseThePaymentModeInLowerCase)
{
    // Case is ignored, and only Android and Windows get the V2 mode. Anything else, even an empty
    // name, falls to JSAPI, so this function does not reject unsupported platforms; RequestPay
    // does that itself.
    const std::pair<const char*, PayMethod> cases[] = {
        {"iOS", PayMethod::WeChatJSAPI},          {"ios", PayMethod::WeChatJSAPI},
        {"Android", PayMethod::WeChatMiniGameV2}, {"WINDOWS", PayMethod::WeChatMiniGameV2},
        {"mac", PayMethod::WeChatJSAPI},          {"", PayMethod::WeChatJSAPI},
    };
    for (const auto& [platform, mode] : cases)
        EXPECT_EQ(IAPManager::PaymentModeFor(platform), mode) << platform;
}

TEST_F(MiniGameFixture, ProductsComeFromTheEnvelope)
{
    // The "extra" field checks that unknown keys in a product do not spoil the parse.
    m_Backend.SetReply(
        "/default/product/getProductList", 200,
        R"({"code":0,"msg":"ok","data":[{"productId":"p1","productName":"Gems","price":600,"productDesc":"d",)"
        R"("productType":2,"itemList":[{"itemId":"gem","itemNum":60,"itemName":"Gem"}],"extra":true}]})");
    const auto result = Await(IAPManager::QueryShopProducts());
    ASSERT_TRUE(result.success);
    EXPECT_EQ(result.message, "success");
    ASSERT_EQ(result.products.size(), 1u);
    EXPECT_EQ(result.products[0].price, 600);
    ASSERT_EQ(result.products[0].itemList.size(), 1u);
    EXPECT_EQ(result.products[0].itemList[0].itemNum, 60);
    EXPECT_EQ(m_Backend.RequestsTo("/default/product/getProductList")[0].body, "{}");

    m_Backend.SetReply("/default/product/getProductList", 200, R"({"code":3,"msg":"closed"})");
    const auto failed = Await(IAPManager::QueryShopProducts());
    EXPECT_FALSE(failed.success);
    // The result carries -1, not the backend's own code 3; that code is found only in the message,
    // which is the raw reply.
    EXPECT_EQ(failed.code, -1);
    EXPECT_EQ(failed.message, R"({"code":3,"msg":"closed"})");
}

// A success envelope without the data its query asks for is a failure, never an empty list.
TEST_F(MiniGameFixture, RepliesWithoutTheirDataAreFailuresNotEmptyLists)
{
    Information::OpenId = "oBuyer";
    // Each shape is wrong for all three queries: data missing, null, a string that merely looks
    // like a list, an object without the expected list, and a list whose entry has a string for
    // itemList.
    const char* wrong[] = {R"({"code":0,"msg":"ok"})", R"({"code":0,"msg":"ok","data":null})",
                           R"({"code":0,"msg":"ok","data":"[]"})", R"({"code":0,"msg":"ok","data":{}})",
                           R"({"code":0,"msg":"ok","data":[{"itemList":"x"}]})"};
    for (const char* reply : wrong)
    {
        SCOPED_TRACE(reply);
        m_Backend.SetReply("/default/product/getProductList", 200, reply);
        m_Backend.SetReply("/default/product/getUserOrders", 200, reply);
        m_Backend.SetReply("/default/product/finishOrder", 200, reply);
        const auto products = Await(IAPManager::QueryShopProducts());
        EXPECT_FALSE(products.success);
        // rfind with position 0 is a starts-with test: it gives 0 when the message begins with the
        // constant and npos otherwise. The rest of the message is left open.
        EXPECT_EQ(products.message.rfind(IAPManager::NoReplyData, 0), 0u) << products.message;
        const auto orders = Await(IAPManager::QueryPendingOrder());
        EXPECT_FALSE(orders.success);
        EXPECT_EQ(orders.message.rfind(IAPManager::NoReplyData, 0), 0u) << orders.message;
        const auto confirmed = Await(IAPManager::ConfirmPurchase("o-1"));
        EXPECT_FALSE(confirmed.success);
        EXPECT_EQ(confirmed.message.rfind(IAPManager::NoReplyData, 0), 0u) << confirmed.message;
    }
    // Empty lists that are lists are answers.
    m_Backend.SetReply("/default/product/getProductList", 200, R"({"code":0,"msg":"ok","data":[]})");
    // The product list is data itself, while the other two queries expect their list inside an
    // object, under paidList and itemList.
    m_Backend.SetReply("/default/product/getUserOrders", 200,
                       R"({"code":0,"msg":"ok","data":{"paidList":[]}})");
    m_Backend.SetReply("/default/product/finishOrder", 200,
                       R"({"code":0,"msg":"ok","data":{"itemList":[]}})");
    EXPECT_TRUE(Await(IAPManager::QueryShopProducts()).success);
    EXPECT_TRUE(Await(IAPManager::QueryPendingOrder()).success);
    EXPECT_TRUE(Await(IAPManager::ConfirmPurchase("o-1")).success);
}

TEST_F(MiniGameFixture, AnOrderIsMadeOnlyWhenTheBackendSaysSo)
{
    Information::OpenId = "oBuyer";
    // Set by hand because this test never runs InitSdk; the payment mode in the order is derived
    // from it.
    Information::SystemInfo.platform = "Android";
    struct Case
    {
        const char* reply;
        bool success;
    };
    // Success needs envelope code 0, a true success flag and a non-empty orderId together. The
    // failing rows break one of these at a time, and the last one is an empty body.
    const Case cases[] = {
        {R"({"code":0,"msg":"ok","data":{"success":true,"message":"m","orderId":"o-1","param":{"buyQuantity":60}}})",
         true},
        {R"({"code":0,"msg":"ok","data":{"success":false,"message":"sold out","orderId":"o-2","param":{"buyQuantity":60}}})",
         false},
        {R"({"code":0,"msg":"ok","data":{"success":true,"message":"m","orderId":"","param":{"buyQuantity":60}}})",
         false},
        {R"({"code":7,"msg":"no"})", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        m_Backend.SetReply(CreateOrder, 200, c.reply);
        const auto order = Await(IAPManager::PlaceOrder<Ferrant::IAP::MidasPayOption>("p1", 2));
        EXPECT_EQ(order.success, c.success) << c.reply;
        if (c.success)
        {
            EXPECT_EQ(order.orderId, "o-1");
            EXPECT_EQ(order.param.buyQuantity, 60);
            EXPECT_EQ(order.message, "m");
        }
        else
        {
            // The second case does carry "o-2", but a failed order must not pass on an id that a
            // caller could go on to pay.
            EXPECT_EQ(order.orderId, "");
            EXPECT_EQ(order.message.rfind(IAPManager::PlaceOrderFailed, 0), 0u) << order.message;
        }
    }
    // The comparison is on exact text, so the order of the keys counts too. Quantity 2 comes from
    // the PlaceOrder call and mode 51 from the Android platform set above.
    EXPECT_EQ(m_Backend.RequestsTo(CreateOrder)[0].body,
              R"({"openid":"oBuyer","productId":"p1","productNum":2,"paymentMode":51})");
}

TEST_F(MiniGameFixture, RequestPayBeforeInitRaises)
{
    // The exception comes from the call itself, before there is a task to await. The inner catch
    // checks the message and throws again, so that EXPECT_THROW still sees the type.
    EXPECT_THROW(
        {
            try
            {
                (void)IAPManager::RequestPay("p1", 1, "1");
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), Ferrant::Core::NotInitialised);
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(MiniGameFixture, PaymentGoesByThePlatformTheHostReports)
{
    const std::string order =
        R"({"code":0,"msg":"ok","data":{"success":true,"message":"m","orderId":"o-1","param":{"buyQuantity":60}}})";
    m_Backend.SetReply(CreateOrder, 200, order);

    // iOS: customer service, success as soon as the conversation opens.
    Set(sdk::StandInMiniGameHost::SystemInfo, R"({"platform":"iOS","system":"iOS 17"})");
    InitSdk();
    // On this route param is a plain string, where the virtual payment expects an object with
    // buyQuantity, so the reply set above is replaced.
    m_Backend.SetReply(
        CreateOrder, 200,
        R"({"code":0,"msg":"ok","data":{"success":true,"message":"m","orderId":"o-1","param":"card"}})");
    auto paid = Await(IAPManager::RequestPay("p1", 1, "1"));
    EXPECT_TRUE(paid.success) << paid.message;
    ASSERT_EQ(Host().CustomerServiceOpened().size(), 1u);
    // Title and image are the customer service values InitSdk put into its options.
    EXPECT_EQ(Host().CustomerServiceOpened()[0],
              (Json{{"showMessageCard", true},
                    {"sendMessageTitle", "充值"},
                    {"sendMessageImg", "https://img.example.test/card.png"}}));
    EXPECT_TRUE(Host().Payments().empty());
    // back() is the newest order request; iOS sends mode 1 where Android sent 51.
    EXPECT_EQ(Json::parse(m_Backend.RequestsTo(CreateOrder).back().body)["paymentMode"], 1);

    // Windows: the host's virtual payment with the platform text as reported.
    m_Backend.SetReply(CreateOrder, 200, order);
    Set(sdk::StandInMiniGameHost::SystemInfo, R"({"platform":"Windows","system":"Windows 11"})");
    InitSdk();
    paid = Await(IAPManager::RequestPay("p1", 1, "zone-9"));
    EXPECT_TRUE(paid.success);
    EXPECT_EQ(paid.message, "支付结果:requestMidasPayment:ok");
    ASSERT_EQ(Host().Payments().size(), 1u);
    // buyQuantity is the 60 from the order's param, not the 1 passed to RequestPay. The platform
    // keeps its capital W, although the mode is chosen without regard to case.
    EXPECT_EQ(Host().Payments()[0], (Json{{"mode", "game"},
                                          {"env", 0},
                                          {"offerId", "offer-1"},
                                          {"buyQuantity", 60},
                                          {"currencyType", "CNY"},
                                          {"platform", "Windows"},
                                          {"zoneId", "zone-9"}}));

    // The next payment picks this up without another InitSdk.
    Set(sdk::StandInMiniGameHost::PayResult, "fail");
    paid = Await(IAPManager::RequestPay("p1", 1, "zone-9"));
    EXPECT_FALSE(paid.success);
    EXPECT_EQ(paid.message, "支付失败:-2,requestMidasPayment:fail");

    // A failed order pays nothing.
    m_Backend.SetReply(CreateOrder, 200, R"({"code":1,"msg":"no"})");
    paid = Await(IAPManager::RequestPay("p1", 1, "zone-9"));
    EXPECT_FALSE(paid.success);
    EXPECT_EQ(paid.message.rfind(IAPManager::PlaceOrderFailed, 0), 0u);
    // The refused payment above was recorded as the second one; the failed order added none.
    EXPECT_EQ(Host().Payments().size(), 2u);

    // Any other platform: no order at all.
    Set(sdk::StandInMiniGameHost::SystemInfo, R"({"platform":"devtools","system":"x"})");
    InitSdk();
    // Orders from the earlier platforms are already in the log, so the check compares counts
    // before and after.
    const std::size_t orders = m_Backend.RequestsTo(CreateOrder).size();
    paid = Await(IAPManager::RequestPay("p1", 1, "zone-9"));
    EXPECT_FALSE(paid.success);
    EXPECT_EQ(paid.message, "不支持的平台");
    EXPECT_EQ(m_Backend.RequestsTo(CreateOrder).size(), orders);
}

TEST_F(MiniGameFixture, TheNewestPaidOrderQueryWins)
{
    Information::OpenId = "oBuyer";
    const char* paid =
        R"({"code":0,"msg":"ok","data":{"paidList":[{"orderId":"o-1","productId":"p1","productNum":1}]}})";
    m_Backend.SetReply("/default/product/getUserOrders", 200, paid);
    // Both queries are started before either is awaited, so the second overtakes the first while
    // it is still open.
    auto older = IAPManager::QueryPendingOrder();
    auto newer = IAPManager::QueryPendingOrder();
    const auto newerResult = Await(newer);
    const auto olderResult = Await(older);
    EXPECT_TRUE(newerResult.success);
    ASSERT_EQ(newerResult.paidList.size(), 1u);
    EXPECT_EQ(newerResult.paidList[0].orderId, "o-1");
    // The older query loses even though the backend answered it with a valid list.
    EXPECT_FALSE(olderResult.success);
    EXPECT_EQ(olderResult.message, IAPManager::QuerySuperseded);
    // Both queries send the same body, so it does not matter which one reached the backend first.
    EXPECT_EQ(m_Backend.RequestsTo("/default/product/getUserOrders")[0].body, R"({"openid":"oBuyer"})");

    // An older query whose own reply fails reports that failure.
    m_Backend.SetReply("/default/product/getUserOrders", 200, R"({"code":9})");
    older = IAPManager::QueryPendingOrder();
    newer = IAPManager::QueryPendingOrder();
    // A query's own failure takes precedence over being superseded, so the message is the raw
    // reply and not QuerySuperseded.
    EXPECT_EQ(Await(older).message, R"({"code":9})");
    EXPECT_FALSE(Await(newer).success);
}

TEST_F(MiniGameFixture, ConfirmingAnOrderReportsTheGrantedItems)
{
    Information::OpenId = "oBuyer";
    m_Backend.SetReply(
        "/default/product/finishOrder", 200,
        R"({"code":0,"msg":"ok","data":{"itemList":[{"itemId":"gem","itemNum":160,"addItem":60}]}})");
    // The quote inside the order id checks that the request body is escaped as JSON and not just
    // pasted together.
    const auto result = Await(IAPManager::ConfirmPurchase("o-\"1"));
    ASSERT_TRUE(result.success);
    ASSERT_EQ(result.itemList.size(), 1u);
    // addItem and itemNum differ on purpose, 60 against 160, so reading the wrong field would
    // show.
    EXPECT_EQ(result.itemList[0].addItem, 60);
    EXPECT_EQ(m_Backend.RequestsTo("/default/product/finishOrder")[0].body,
              R"({"openid":"oBuyer","orderId":"o-\"1"})");

    MiniGameBackend::Reply drop;
    // The status is still 200 here, so the failure has to be recognised from the broken transfer.
    drop.mode = MiniGameBackend::Mode::Drop;
    m_Backend.SetReply("/default/product/finishOrder", drop);
    EXPECT_FALSE(Await(IAPManager::ConfirmPurchase("o-1")).success);
}

} // namespace
