#pragma once

#include "sdk/SdkCallbackQueue.h"
#include "sdk/minigame/IMiniGameHost.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class StoredSettings;
}

namespace sdk
{

// The mini-game host on this machine: each operation answers from the stored settings read at
// the call (keys below), one frame later. What the client asked of the host that has no answer
// (the customer-service conversation, the payment requests) is kept for a look from outside.
class StandInMiniGameHost final : public IMiniGameHost
{
public:
    static constexpr const char* InitCode = "sdk.minigame.init_code";           // 0
    static constexpr const char* LaunchOptions = "sdk.minigame.launch_options"; // JSON object
    static constexpr const char* LoginCode = "sdk.minigame.login_code";         // "standin-login-code"
    static constexpr const char* LoginFails = "sdk.minigame.login_fails";       // 0; 1 the host fails
    static constexpr const char* SystemInfo = "sdk.minigame.system_info";       // JSON object
    static constexpr const char* PayResult = "sdk.minigame.pay_result";         // success | fail
    static constexpr const char* PayErrorCode = "sdk.minigame.pay_error_code";  // -2
    static constexpr const char* AdResult = "sdk.minigame.ad_result";           // ended | closed | fail
    static constexpr const char* AdErrorCode = "sdk.minigame.ad_error_code";    // 1004
    static constexpr const char* AppVersion = "sdk.minigame.app_version";       // "" = none

    static constexpr const char* DefaultLoginCode = "standin-login-code";
    static constexpr const char* DefaultLaunchOptions = R"({"query":{},"scene":1001,"shareTicket":""})";
    static constexpr const char* DefaultSystemInfo =
        R"({"SDKVersion":"3.0.0","brand":"standin","language":"zh_CN","model":"standin","platform":"windows",)"
        R"("system":"Windows 10","version":"8.0.0","enableDebug":false,"pixelRatio":1,)"
        R"("screenWidth":720,"screenHeight":1280,"windowWidth":720,"windowHeight":1280,)"
        R"("safeArea":{"bottom":1280,"height":1280,"left":0,"right":720,"top":0,"width":720}})";

    explicit StandInMiniGameHost(engine::StoredSettings& settings) : m_Settings(settings) {}

    void Init(std::function<void(int code)> done) override;
    nlohmann::ordered_json GetLaunchOptionsSync() override;
    void Login(std::function<void(const std::string& code, const std::string& message)> success,
               std::function<void(const std::string& message)> fail) override;
    nlohmann::ordered_json GetSystemInfoSync() override;
    void OpenCustomerServiceConversation(bool showMessageCard, const std::string& sendMessageTitle,
                                         const std::string& sendMessageImg) override;
    void RequestMidasPayment(const nlohmann::ordered_json& option,
                             std::function<void(const std::string& message)> success,
                             std::function<void(double code, const std::string& message)> fail) override;
    std::unique_ptr<IMiniGameRewardedAd> CreateRewardedVideoAd(const std::string& adUnitId) override;
    void OnShow(std::function<void()> handler) override { m_ShowHandlers.push_back(std::move(handler)); }
    void OnHide(std::function<void()> handler) override { m_HideHandlers.push_back(std::move(handler)); }
    std::optional<std::string> MiniProgramVersion() override;

    // {"showMessageCard", "sendMessageTitle", "sendMessageImg"} per conversation opened.
    const std::vector<nlohmann::ordered_json>& CustomerServiceOpened() const { return m_CustomerService; }
    // Each payment option as the client handed it over.
    const std::vector<nlohmann::ordered_json>& Payments() const { return m_Payments; }
    // The player brings the mini-game back / sends it away.
    void RaiseShow();
    void RaiseHide();

private:
    // A JSON object kept under key, or fallback when there is none or it is no object (logged).
    nlohmann::ordered_json ObjectSetting(const char* key, const char* fallback);

    engine::StoredSettings& m_Settings;
    SdkCallbackQueue m_Queue;
    std::vector<nlohmann::ordered_json> m_CustomerService;
    std::vector<nlohmann::ordered_json> m_Payments;
    std::vector<std::function<void()>> m_ShowHandlers;
    std::vector<std::function<void()>> m_HideHandlers;
};

} // namespace sdk
