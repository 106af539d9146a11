/*
 * Brings the SDK up, logs the player in and saves the player's data, as coroutines that share the
 * static state in Information. Init fills in the app's keys, launch options and system facts and
 * installs the platform. Login asks that platform for the open id, posts it to the backend and, on
 * a good reply, stores the user and reports the login to analytics. SaveUserData posts under the
 * stored UID. Init answers with a number, the other two with a result that carries a message.
 */
#include "platform/minigame/Core.h"

#include "platform/minigame/AnalyticsManager.h"
#include "platform/minigame/DefaultEvents.h"
#include "platform/minigame/HttpRestful.h"
#include "platform/minigame/IAPManager.h"
#include "platform/minigame/Information.h"
#include "platform/minigame/Utils.h"
#include "platform/minigame/WenloResp.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace Ferrant
{

engine::Task<int> Core::Init(InitOption option)
{
    Information::AppId = option.AppId;
    Information::AppKey = option.AppKey;
    Information::ChannelKey = option.ChannelKey;
    // Without a platform the keys above are already stored but RunningPlatform is left alone, so
    // on a first start Login still answers NotInitialised.
    if (!option.platformObject)
    {
        engine::Log::Failure("no platform given");
        co_return -1;
    }
    Information::LaunchOptions = option.platformObject->GetLaunchOption();
    Information::SystemInfo = option.platformObject->GetSystemInfo();
    // With ChannelKey "ch" and a launch query holding ch=ad7 the channel becomes "ch=ad7"; without
    // that key it keeps the value it had.
    if (const auto it = Information::LaunchOptions.query.find(option.ChannelKey);
        it != Information::LaunchOptions.query.end())
        Information::Channel = option.ChannelKey + "=" + it->second;

    std::vector<std::string> pieces;
    const std::string& system = Information::SystemInfo.system;
    // Cuts the text at each blank: "Android 10" gives os "Android" and version "10", and a third
    // piece is ignored. "iOS" alone or an empty text gives one piece, so both fields become
    // "unknown". At the last piece blank is npos, and substr clips the huge count to the end of
    // the text.
    for (std::size_t start = 0;;)
    {
        const std::size_t blank = system.find(' ', start);
        pieces.push_back(system.substr(start, blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    if (pieces.size() >= 2)
    {
        Information::SystemInfo.os = pieces[0];
        Information::SystemInfo.os_version = pieces[1];
    }
    else
    {
        Information::SystemInfo.os = "unknown";
        Information::SystemInfo.os_version = "unknown";
    }

    IAP::IAPManager::CustomerServiceTitle = option.CustomerServiceTitle;
    IAP::IAPManager::CustomerServiceImage = option.CustomerServiceImage;
    IAP::IAPManager::OfferId = option.OfferId;
    RunningPlatform = option.platformObject;
    // The local pointer keeps the platform alive through the await, even if Reset or another Init
    // changes RunningPlatform meanwhile.
    const std::shared_ptr<Platform> platform = RunningPlatform;
    co_return co_await platform->Init();
}

engine::Task<LoginResult> Core::Login()
{
    LoginResult result;
    const std::shared_ptr<Platform> platform = RunningPlatform;
    if (!platform)
    {
        result.Fail(NotInitialised);
        co_return result;
    }
    const GetOpenIdResult openId = co_await platform->GetOpenId();
    if (!openId.success)
    {
        result.Fail("获取OpenId失败:" + openId.message, openId.code);
        co_return result;
    }
    // Stored before the post, because both the body below and the signing in HttpRestful read it
    // from Information.
    Information::OpenId = openId.openId;

    const nlohmann::ordered_json body = {
        {"openid", Information::OpenId},
        {"channel", Information::Channel},
        {"nickname", Information::Nickname},
        {"headicon", Information::Avatar},
        {"launchOption", Utils::JsonText(Information::LaunchOptions.ToJson())},
        {"verify", 1}};
    const HttpRestful::Reply reply =
        co_await HttpRestful::PostAsync(HttpRestful::Url(HttpRestful::LoginPath), Utils::JsonText(body));
    // A reply whose code is not 0 already counts as failed here, so its whole body becomes the
    // message.
    if (!reply.success)
    {
        result.Fail(reply.body);
        co_return result;
    }
    const auto envelope = WenloResp<LoginData>::Parse(reply.body);
    if (!envelope || envelope->code != 0)
    {
        result.Fail(envelope ? envelope->msg : reply.body, envelope ? envelope->code : -1);
        co_return result;
    }
    // Without the user in it the reply is no login: the stored user stays as it was.
    const auto login = WenloResp<LoginData>::ParseWithData(reply.body, {"userId"});
    if (!login)
    {
        engine::Log::Error("Core.Login: the login reply holds no login data; the user is left as it was");
        result.Fail(NoLoginData + reply.body);
        co_return result;
    }
    Information::UID = std::to_string(login->data.userId);
    Information::Nickname = login->data.nickname;
    Information::Avatar = login->data.headicon;
    engine::Log::Info("用户Id:" + Information::UID);

    using Analytics::AnalyticsManager;
    // The UID must be stored by now: EventAnalyticsTracker logs in with Information::UID and
    // starts its SDK in this call, ahead of the events below.
    AnalyticsManager::SetUserId(Information::UID);
    AnalyticsManager::Track(Analytics::DefaultEvents::Login);
    AnalyticsManager::TrackFirst(Analytics::DefaultEvents::Register);
    const double scene = Information::LaunchOptions.scene;
    AnalyticsManager::SetUserProperties(
        {{"scene", scene}, {"channel", Information::Channel}, {"last_login", Utils::now()}});
    AnalyticsManager::SetUserFirstProperties({{"register_scene", scene},
                                              {"register_channel", Information::Channel},
                                              {"register_time", Utils::now()},
                                              {"first_login", Utils::now()}});

    result.Succeed("登录成功");
    result.data = login->data.data;
    co_return result;
}

engine::Task<OperationResult> Core::SaveUserData(std::string data)
{
    const nlohmann::ordered_json body = {{"userId", Information::UID}, {"data", data}, {"dataQm", 1}};
    const HttpRestful::Reply reply = co_await HttpRestful::PostAsync(
        HttpRestful::Url("/default/gameV2/reqSaveUser"), Utils::JsonText(body));
    OperationResult result;
    if (reply.success)
        result.Succeed(reply.body);
    else
        result.Fail(reply.body);
    co_return result;
}

} // namespace Ferrant
