/*
 * Declares the host-backed implementation of Ferrant::Platform, whose slow operations return tasks
 * and whose launch and system data come back directly. The private helpers are static, so they
 * work without an instance. Payment has two helper routes behind the one RequestPay entry.
 */
#pragma once

#include "platform/minigame/Platform.h"

namespace sdk
{
class IMiniGameHost;
}

// The platform over the mini-game host (sdk::SdkRegistry::MiniGameHost()). No state of its own.
class WeChatPlatform : public Ferrant::Platform
{
public:
    class Login4CodeResult : public Ferrant::OperationResult
    {
    public:
        std::string logincode;
    };

    struct RespCode2Openid
    {
        std::string openid;
    };

    // Ends at an open query parameter, so a value is joined straight onto it.
    static constexpr const char* AuthorizePath = "/default/login/authorize?js_code=";
    static constexpr const char* UnsupportedPlatform = "不支持的平台";

    engine::Task<int> Init() override;
    engine::Task<Ferrant::GetOpenIdResult> GetOpenId() override;
    Ferrant::LaunchOption GetLaunchOption() override;
    Ferrant::SystemInfo GetSystemInfo() override;
    // The strings come by value, so a pending task can keep its own copies.
    engine::Task<Ferrant::OperationResult> RequestPay(std::string productId, int amount,
                                                      std::string zoneId) override;

private:
    static sdk::IMiniGameHost& Host();
    static engine::Task<Login4CodeResult> LoginCode();
    // Takes no zoneId: only the Midas route can carry the zone.
    static engine::Task<Ferrant::OperationResult> PayByCustomerService(std::string productId, int amount);
    static engine::Task<Ferrant::OperationResult> PayByMidas(std::string productId, int amount,
                                                             std::string zoneId);
};
