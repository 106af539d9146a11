#pragma once

#include <string>

// The stored settings of the mini-game client. The ids and keys belong to the deployment, so
// none is built in: without them the client does not reach the backend.
class MiniGameSettings
{
public:
    // The backend's base address: https only, a host, no credentials, no query.
    static constexpr const char* BackendUrl = "minigame.backend.url";
    // Seconds a backend request may take as a whole (15).
    static constexpr const char* TimeoutSeconds = "minigame.backend.timeout_seconds";
    // Tests only: 1 lets the backend address be plain http on 127.0.0.1 or localhost (the
    // loopback test server). The game never sets it.
    static constexpr const char* AllowLoopbackHttp = "minigame.backend.allow_loopback_http";

    static constexpr const char* AppId = "minigame.app_id";
    static constexpr const char* AppKey = "minigame.app_key";
    static constexpr const char* ChannelKey = "minigame.channel_key";
    static constexpr const char* CustomerServiceTitle = "minigame.customer_service_title";
    static constexpr const char* CustomerServiceImage = "minigame.customer_service_image";
    static constexpr const char* OfferId = "minigame.offer_id";
    static constexpr const char* RewardAdId = "minigame.reward_ad_id";
    static constexpr const char* AnalyticsEncryptVersion = "minigame.analytics_encrypt_version";

    static constexpr const char* DefaultChannelKey = "wnl_qqpd";
    static constexpr const char* DefaultCustomerServiceTitle = "充值";
    static constexpr double DefaultTimeoutSeconds = 15.0;

    // From the main stored settings; the fallback when the key is missing or they are not open.
    static std::string Text(const char* key, const char* fallback = "");
    static double Number(const char* key, double fallback);
    static bool Flag(const char* key);
};
