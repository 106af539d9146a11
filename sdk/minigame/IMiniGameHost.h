#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk
{

// A rewarded-video ad object of the mini-game host. Every callback comes later, on the main
// thread from the frame loop.
class IMiniGameRewardedAd
{
public:
    // One close handler as the host keeps it: removed again by the same pointer.
    using CloseHandler = std::shared_ptr<std::function<void(bool isEnded, const std::string& message)>>;

    virtual ~IMiniGameRewardedAd() = default;

    virtual void OnError(std::function<void(const std::string& message)> handler) = 0;
    // success: the ad is showing; fail: it cannot be shown, with the host's code and text.
    virtual void Show(std::function<void()> success,
                      std::function<void(int code, const std::string& message)> fail) = 0;
    virtual void OnClose(CloseHandler handler) = 0;
    virtual void OffClose(const CloseHandler& handler) = 0;
};

// The mini-game host's own SDK, as the publisher's client uses it. Reports come as JSON objects
// whose members are the host's names; callbacks come on the main thread from the frame loop,
// never inside the call that asked for them.
class IMiniGameHost
{
public:
    virtual ~IMiniGameHost() = default;

    virtual void Init(std::function<void(int code)> done) = 0;
    virtual nlohmann::ordered_json GetLaunchOptionsSync() = 0;
    // success: the login code (empty when the host gave none) and the host's text.
    virtual void Login(std::function<void(const std::string& code, const std::string& message)> success,
                       std::function<void(const std::string& message)> fail) = 0;
    virtual nlohmann::ordered_json GetSystemInfoSync() = 0;
    virtual void OpenCustomerServiceConversation(bool showMessageCard, const std::string& sendMessageTitle,
                                                 const std::string& sendMessageImg) = 0;
    // option: mode, env, offerId, buyQuantity, currencyType, platform, zoneId.
    virtual void RequestMidasPayment(const nlohmann::ordered_json& option,
                                     std::function<void(const std::string& message)> success,
                                     std::function<void(double code, const std::string& message)> fail) = 0;
    virtual std::unique_ptr<IMiniGameRewardedAd> CreateRewardedVideoAd(const std::string& adUnitId) = 0;
    // The mini-game came to the front again / went to the back.
    virtual void OnShow(std::function<void()> handler) = 0;
    virtual void OnHide(std::function<void()> handler) = 0;
    // The mini-program's version from the account information; none when the host gives none.
    virtual std::optional<std::string> MiniProgramVersion() = 0;
};

} // namespace sdk
