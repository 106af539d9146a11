/*
 * Plays the mini-game platform for a client out of stored settings. Init, login, payment and ad
 * shows read their settings inside the call and post the answer to a callback queue, so changing a
 * setting between call and answer does not alter that answer. The Sync getters and the version
 * return at once. A rewarded ad has its own queue and handlers but reads the host's settings
 * object, which must outlive both. Show and hide events enter through RaiseShow and RaiseHide,
 * which call the registered handlers directly.
 */
#include "sdk/minigame/StandInMiniGameHost.h"

#include "sdk/SdkSettings.h"

#include "engine/core/Log.h"

namespace sdk
{
namespace
{

// The host's rewarded video: a show is reported one frame after it was asked for, the close one
// frame after that, with the outcome sdk.minigame.ad_result gives at the show.
class StandInRewardedAd final : public IMiniGameRewardedAd
{
public:
    StandInRewardedAd(engine::StoredSettings& settings, std::string unitId)
        : m_Settings(settings), m_UnitId(std::move(unitId))
    {
    }

    void OnError(std::function<void(const std::string& message)> handler) override
    {
        // There is one error handler: a later call replaces the earlier one. It is looked up when
        // the failure is delivered, so one set after Show but before the answer still hears of it.
        m_Error = std::move(handler);
    }

    void Show(std::function<void()> success,
              std::function<void(int code, const std::string& message)> fail) override
    {
        const std::string result = SdkSettings::Text(m_Settings, StandInMiniGameHost::AdResult, "ended");
        // An empty unit id fails whatever the result setting says. Both causes share the
        // configured code, and only the message tells them apart.
        if (result == "fail" || m_UnitId.empty())
        {
            const int code =
                static_cast<int>(SdkSettings::Number(m_Settings, StandInMiniGameHost::AdErrorCode, 1004));
            const std::string message = m_UnitId.empty() ? "no ad unit" : "no fill";
            m_Queue.Post(
                [this, fail, code, message]
                {
                    // The ad-wide handler runs before the one given to this show. A failed show
                    // posts no Close, so close handlers hear nothing of it.
                    if (m_Error) m_Error(message);
                    if (fail) fail(code, message);
                });
            return;
        }
        // Only the exact text "closed" counts as leaving early; an unknown value such as "skip"
        // plays to the end like "ended".
        const bool ended = result != "closed";
        m_Queue.Post(
            [this, success, ended]
            {
                if (success) success();
                // Posted while the queue runs, so the close comes a frame after the show.
                m_Queue.Post([this, ended] { Close(ended); });
            });
    }

    void OnClose(CloseHandler handler) override
    {
        if (handler) m_Close.push_back(std::move(handler));
    }

    // Removes the entries equal to the one passed, so the caller has to keep the handler it
    // registered. One registered twice goes in a single call.
    void OffClose(const CloseHandler& handler) override { std::erase(m_Close, handler); }

private:
    void Close(bool ended)
    {
        // Iterates a copy because a handler may call OnClose or OffClose, which change m_Close.
        // One removed during the loop is still called this time.
        const std::vector<CloseHandler> handlers = m_Close;
        for (const CloseHandler& handler : handlers)
            (*handler)(ended, ended ? "ok" : "closed early");
    }

    engine::StoredSettings& m_Settings;
    std::string m_UnitId;
    std::function<void(const std::string&)> m_Error;
    std::vector<CloseHandler> m_Close;
    SdkCallbackQueue m_Queue;
};

} // namespace

nlohmann::ordered_json StandInMiniGameHost::ObjectSetting(const char* key, const char* fallback)
{
    const std::string text = SdkSettings::Text(m_Settings, key, fallback);
    // With exceptions off, broken text parses to a discarded value, which is no object and so
    // takes the same fallback path as an array or a number.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_object())
    {
        engine::Log::Failure(std::string("setting ") + key + " is no JSON object, the default serves");
        // This parse does throw on bad text, so a fallback must be valid JSON.
        json = nlohmann::ordered_json::parse(fallback);
    }
    return json;
}

void StandInMiniGameHost::Init(std::function<void(int code)> done)
{
    const int code = static_cast<int>(SdkSettings::Number(m_Settings, InitCode, 0));
    m_Queue.Post(
        [done, code]
        {
            if (done) done(code);
        });
}

nlohmann::ordered_json StandInMiniGameHost::GetLaunchOptionsSync()
{
    return ObjectSetting(LaunchOptions, DefaultLaunchOptions);
}

void StandInMiniGameHost::Login(
    std::function<void(const std::string& code, const std::string& message)> success,
    std::function<void(const std::string& message)> fail)
{
    if (SdkSettings::Flag(m_Settings, LoginFails, false))
    {
        m_Queue.Post(
            [fail]
            {
                if (fail) fail("login:fail");
            });
        return;
    }
    const std::string code = SdkSettings::Text(m_Settings, LoginCode, DefaultLoginCode);
    m_Queue.Post(
        [success, code]
        {
            if (success) success(code, "login:ok");
        });
}

nlohmann::ordered_json StandInMiniGameHost::GetSystemInfoSync()
{
    return ObjectSetting(SystemInfo, DefaultSystemInfo);
}

void StandInMiniGameHost::OpenCustomerServiceConversation(bool showMessageCard,
                                                          const std::string& sendMessageTitle,
                                                          const std::string& sendMessageImg)
{
    m_CustomerService.push_back({{"showMessageCard", showMessageCard},
                                 {"sendMessageTitle", sendMessageTitle},
                                 {"sendMessageImg", sendMessageImg}});
}

void StandInMiniGameHost::RequestMidasPayment(
    const nlohmann::ordered_json& option, std::function<void(const std::string& message)> success,
    std::function<void(double code, const std::string& message)> fail)
{
    // Recorded before the outcome is chosen, so Payments() also lists requests that go on to fail.
    m_Payments.push_back(option);
    if (SdkSettings::Text(m_Settings, PayResult, "success") == "fail")
    {
        const double code = SdkSettings::Number(m_Settings, PayErrorCode, -2);
        m_Queue.Post(
            [fail, code]
            {
                if (fail) fail(code, "requestMidasPayment:fail");
            });
        return;
    }
    m_Queue.Post(
        [success]
        {
            if (success) success("requestMidasPayment:ok");
        });
}

std::unique_ptr<IMiniGameRewardedAd> StandInMiniGameHost::CreateRewardedVideoAd(const std::string& adUnitId)
{
    return std::make_unique<StandInRewardedAd>(m_Settings, adUnitId);
}

std::optional<std::string> StandInMiniGameHost::MiniProgramVersion()
{
    std::string version = SdkSettings::Text(m_Settings, AppVersion, "");
    if (version.empty()) return std::nullopt;
    return version;
}

void StandInMiniGameHost::RaiseShow()
{
    // A copy, since a handler that calls OnShow would grow the vector being walked; the newcomer
    // is first called at the next raise. RaiseHide does the same.
    const auto handlers = m_ShowHandlers;
    for (const auto& handler : handlers)
        handler();
}

void StandInMiniGameHost::RaiseHide()
{
    const auto handlers = m_HideHandlers;
    for (const auto& handler : handlers)
        handler();
}

} // namespace sdk
