/*
 * Gathers small helpers for time, hashing and JSON text, plus two backend queries. Both queries
 * post the app id from Information through HttpRestful and report a failed request in their return
 * value, so Information::AppId has to be set before they are called.
 */
#include "platform/minigame/Utils.h"

#include "platform/minigame/HttpRestful.h"
#include "platform/minigame/Information.h"
#include "platform/minigame/WenloResp.h"

#include "engine/core/Clock.h"
#include "engine/net/Crypto.h"

#include <nlohmann/json.hpp>

namespace Ferrant
{

std::int64_t Utils::now()
{
    return engine::Clock::UtcMilliseconds();
}

std::string Utils::GetMD5Hash(std::string_view input)
{
    return engine::Crypto::Md5Hex(engine::ByteView(input));
}

std::string Utils::JsonText(const nlohmann::ordered_json& json)
{
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

engine::Task<std::string> Utils::GetServerUUID()
{
    // Built as JSON, so an app id with a quote in it stays one string.
    const nlohmann::ordered_json body = {{"appid", Information::AppId}};
    const HttpRestful::Reply reply =
        co_await HttpRestful::PostAsync(HttpRestful::Url("/game/wechat"), JsonText(body));
    // The body is passed on unparsed. A failed request and an empty reply both give "", so the
    // caller cannot tell them apart.
    co_return reply.success ? reply.body : std::string();
}

engine::Task<GetShareContentResult> Utils::GetShareContent()
{
    const nlohmann::ordered_json body = {{"Appid", Information::AppId}, {"Type", "0"}};
    const HttpRestful::Reply reply =
        co_await HttpRestful::PostAsync(HttpRestful::Url("/xyx/basic/reqFenxiang"), JsonText(body));
    GetShareContentResult result;
    if (!reply.success)
    {
        result.Fail(reply.body);
        co_return result;
    }
    const auto envelope = WenloResp<std::vector<ShareContent>>::Parse(reply.body);
    // Success follows the request alone: when the envelope does not parse, the result still
    // succeeds and contents stays empty.
    result.Succeed();
    if (envelope) result.contents = envelope->data;
    co_return result;
}

} // namespace Ferrant
