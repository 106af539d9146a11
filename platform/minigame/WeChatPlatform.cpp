/*
 * Connects the SDK to the mini-game host and turns the host's callbacks into awaitable tasks. Each
 * callback holds a copy of a TaskCompletionSource, and the task it belongs to completes when the
 * host answers. GetOpenId trades a login code for an open id at the backend and keeps it in
 * Information. RequestPay reads Information::SystemInfo, which must be filled in beforehand, and
 * chooses a payment route; both routes place an order through IAPManager before they involve the
 * host.
 */
#include "platform/minigame/WeChatPlatform.h"

#include "platform/minigame/HttpRestful.h"
#include "platform/minigame/IAPManager.h"
#include "platform/minigame/Information.h"
#include "platform/minigame/Utils.h"

#include "sdk/SdkRegistry.h"
#include "sdk/minigame/IMiniGameHost.h"

#include "core/save/RecordJson.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"

#include <cctype>
#include <charconv>

namespace
{

// Works byte by byte. The cast to unsigned char is required because std::tolower is undefined for
// negative values, which bytes above 127 can be where char is signed.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A number in its shortest decimal form ("-2", "1.5").
std::string ShortestText(double value)
{
    // The shortest form of a double needs at most 24 characters, as in "-2.2250738585072014e-308",
    // so 32 are enough. std::to_chars writes no terminator, hence the string is built from the two
    // pointers.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

} // namespace

sdk::IMiniGameHost& WeChatPlatform::Host()
{
    // Asked of the registry on every call and not cached, so a host registered later is picked up.
    return sdk::SdkRegistry::MiniGameHost();
}

engine::Task<int> WeChatPlatform::Init()
{
    engine::TaskCompletionSource<int> source;
    // The callback may run after Init has returned, so it owns a copy of the source instead of a
    // reference to the local.
    Host().Init([source](int code) mutable { source.SetResult(code); });
    return source.Task();
}

Ferrant::LaunchOption WeChatPlatform::GetLaunchOption()
{
    return Ferrant::LaunchOption::FromJson(Host().GetLaunchOptionsSync());
}

Ferrant::SystemInfo WeChatPlatform::GetSystemInfo()
{
    Ferrant::SystemInfo info;
    const nlohmann::ordered_json report = Host().GetSystemInfoSync();
    // A report that is no object is ignored and the caller gets a record of defaults.
    if (report.is_object()) LumoFrameWork::RecordJson::FromJson(report, info, "SystemInfo");
    return info;
}

engine::Task<WeChatPlatform::Login4CodeResult> WeChatPlatform::LoginCode()
{
    engine::TaskCompletionSource<Login4CodeResult> source;
    Host().Login(
        [source](const std::string& code, const std::string& message) mutable
        {
            Login4CodeResult result;
            // The host's success callback alone is not enough: an empty code cannot be exchanged
            // for an open id and counts as a failed login.
            result.success = !code.empty();
            result.code = 0;
            result.message = message;
            result.logincode = code;
            source.SetResult(std::move(result));
        },
        [source](const std::string& message) mutable
        {
            Login4CodeResult result;
            result.Fail(message);
            source.SetResult(std::move(result));
        });
    return source.Task();
}

// Runs in two steps: the host supplies a login code, then the backend answers a GET carrying that
// code with JSON holding "openid". A failed login ends it before any request is sent.
engine::Task<Ferrant::GetOpenIdResult> WeChatPlatform::GetOpenId()
{
    Ferrant::GetOpenIdResult result;
    const Login4CodeResult login = co_await LoginCode();
    if (!login.success)
    {
        result.Fail(login.message, login.code);
        co_return result;
    }
    // The code goes into the address encoded: it is the host's text, not ours.
    const std::string url =
        Ferrant::HttpRestful::Url(AuthorizePath + engine::HttpRequest::FormEscape(login.logincode));
    const Ferrant::HttpRestful::Reply reply = co_await Ferrant::HttpRestful::GetAsync(url);
    // A failed request is not parsed, since its body need not be JSON.
    const auto json = reply.success ? LumoFrameWork::RecordJson::Parse(reply.body) : std::nullopt;
    RespCode2Openid openid;
    if (json && json->is_object())
        if (const auto it = json->find("openid"); it != json->end() && it->is_string())
            openid.openid = it->get<std::string>();
    // One test covers every way to end up without an id: a failed request, a body that is no JSON
    // object, and an "openid" that is missing, no string or empty. The reply body becomes the
    // message.
    if (openid.openid.empty())
    {
        result.Fail(reply.body);
        co_return result;
    }
    // Written only on success, so a failed attempt leaves an earlier open id in place.
    Ferrant::Information::OpenId = openid.openid;
    result.Succeed();
    result.openId = openid.openid;
    co_return result;
}

engine::Task<Ferrant::OperationResult> WeChatPlatform::RequestPay(std::string productId, int amount,
                                                                  std::string zoneId)
{
    // Compared in lower case, so "iOS" and "ios" take the same route.
    const std::string platform = Lower(Ferrant::Information::SystemInfo.platform);
    if (platform == "ios") return PayByCustomerService(std::move(productId), amount);
    if (platform == "android" || platform == "windows")
        return PayByMidas(std::move(productId), amount, std::move(zoneId));
    // This function is no coroutine, so the failure is wrapped in an already completed task. No
    // order has been placed at this point.
    return engine::Task<Ferrant::OperationResult>::FromResult(
        Ferrant::OperationResult::Failed(UnsupportedPlatform));
}

// The product id is taken by value because the coroutine can outlive its caller's string.
engine::Task<Ferrant::OperationResult> WeChatPlatform::PayByCustomerService(std::string productId, int amount)
{
    using Ferrant::IAP::IAPManager;
    const auto order = co_await IAPManager::PlaceOrder<std::string>(productId, amount);
    if (!order.success) co_return Ferrant::OperationResult::Failed(order.message);
    engine::Log::Info("下单成功，打开客服");
    Host().OpenCustomerServiceConversation(true, IAPManager::CustomerServiceTitle,
                                           IAPManager::CustomerServiceImage);
    // Success means that the order exists and the conversation was requested. Nothing here waits
    // for the player to pay, so the purchase itself must be confirmed separately.
    co_return Ferrant::OperationResult::Succeeded();
}

engine::Task<Ferrant::OperationResult> WeChatPlatform::PayByMidas(std::string productId, int amount,
                                                                  std::string zoneId)
{
    using Ferrant::IAP::IAPManager;
    // The order comes first because its reply supplies the quantity the host is asked to charge;
    // without an order the host is not called.
    const auto order = co_await IAPManager::PlaceOrder<Ferrant::IAP::MidasPayOption>(productId, amount);
    if (!order.success) co_return Ferrant::OperationResult::Failed(order.message);
    // buyQuantity comes from the order reply, not from amount: if amount is 1 and the reply says
    // 60, the host receives 60. The platform is sent as the host reported it, not in lower case.
    const nlohmann::ordered_json option = {{"mode", "game"},
                                           {"env", 0},
                                           {"offerId", IAPManager::OfferId},
                                           {"buyQuantity", order.param.buyQuantity},
                                           {"currencyType", "CNY"},
                                           {"platform", Ferrant::Information::SystemInfo.platform},
                                           {"zoneId", zoneId}};
    engine::Log::Info("RequestPay:" + Ferrant::Utils::JsonText(option));
    engine::TaskCompletionSource<Ferrant::OperationResult> source;
    Host().RequestMidasPayment(
        option,
        [source](const std::string& message) mutable
        { source.SetResult(Ferrant::OperationResult::Succeeded("支付结果:" + message)); },
        [source](double code, const std::string& message) mutable {
            // The host's code goes into the text only: code -2 with message "cancel" gives
            // "支付失败:-2,cancel", while the result's own code stays -1.
            source.SetResult(
                Ferrant::OperationResult::Failed("支付失败:" + ShortestText(code) + "," + message));
        });
    // Suspends until one of the two callbacks above sets the result; if the host calls neither,
    // the payment stays pending.
    co_return co_await source.Task();
}
