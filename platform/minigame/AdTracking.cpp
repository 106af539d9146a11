/*
 * Sends one conversion report as a JSON POST and turns the reply into an OperationResult. The body
 * joins the stored user id, the action's number and the launch query; the parsed reply then
 * decides the result.
 */
#include "platform/minigame/AdTracking.h"

#include "platform/minigame/HttpRestful.h"
#include "platform/minigame/Information.h"
#include "platform/minigame/Utils.h"
#include "platform/minigame/WenloResp.h"

#include "core/LocalizationExtensions.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace Ferrant
{

const char* AdTracking::ActionName(Action action)
{
    switch (action)
    {
    case Action::Active:
        return "Active";
    case Action::Register:
        return "Register";
    case Action::KeyAction:
        return "KeyAction";
    }
    // Reached by a value outside the enumerators, such as a cast 7.
    return "Unknown";
}

engine::Task<OperationResult> AdTracking::ReportAction(Action action)
{
    // Started as an explicit object so that launching without a query sends {} rather than null.
    nlohmann::ordered_json query = nlohmann::ordered_json::object();
    for (const auto& [key, value] : Information::LaunchOptions.query)
        query[key] = value;
    // The action travels as its number, so KeyAction is sent as 25.
    const nlohmann::ordered_json body = {
        {"uid", Information::UID}, {"event_type", static_cast<std::int32_t>(action)}, {"query", query}};
    const HttpRestful::Reply reply =
        co_await HttpRestful::PostAsync(HttpRestful::Url(ReportPath), Utils::JsonText(body));

    // The envelope's code alone decides, whatever the client's verdict.
    const auto envelope = WenloResp<std::int32_t>::Parse(reply.body);
    const int code = envelope ? envelope->code : -1;
    engine::Log::Info(LocalizationExtensions::FillPlaceholders(
        "上报转化({0}): {1} {2}", {ActionName(action), code == 0 ? "成功" : "失败", reply.body}));
    OperationResult result;
    result.success = code == 0;
    result.code = code;
    result.message = reply.body;
    co_return result;
}

} // namespace Ferrant
