#pragma once

#include <string>
#include <string_view>

namespace engine
{
class StoredSettings;
}

namespace sdk
{

// The keys of every SDK setting in the stored settings, with the values used when a key is
// missing. The ids and keys the game hands to an SDK are settings too, so a build for another
// account changes the settings, not the code.
class SdkSettings
{
public:
    // Ids and keys the game-side services pass to the SDKs.
    static constexpr const char* AdSdkKeyAndroid = "sdk.ads.sdk_key_android";
    static constexpr const char* AdRewardedUnitAndroid = "sdk.ads.rewarded_unit_android";
    static constexpr const char* AdSdkKeyIOS = "sdk.ads.sdk_key_ios";
    static constexpr const char* AdRewardedUnitIOS = "sdk.ads.rewarded_unit_ios";
    static constexpr const char* AttributionApiKey = "sdk.attribution.api_key";
    static constexpr const char* StoreEnvironment = "sdk.store.environment";
    // The mini-game host's event analytics: project id and upload key, empty by default.
    static constexpr const char* EventAnalyticsAppId = "sdk.event_analytics.app_id";
    static constexpr const char* EventAnalyticsPublicKey = "sdk.event_analytics.public_key";

    static constexpr const char* DefaultAdSdkKeyAndroid =
        "sTandInAdKey-0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-012345678";
    // The stored unit id keeps its leading blank; the SDK is handed it as it stands.
    static constexpr const char* DefaultAdRewardedUnitAndroid = " 5a1d2c3b4e5f6a7b";
    static constexpr const char* DefaultAttributionApiKey = "STANDIN0ATTRIBUTION0KEY012345678";
    static constexpr const char* DefaultStoreEnvironment = "production";

    // How the stand-ins behave (see docs/architecture.md "SDK stand-ins").
    static constexpr const char* AdFill = "sdk.ads.fill";                             // 1 fill, 0 no fill
    static constexpr const char* AdLoadSeconds = "sdk.ads.load_seconds";              // 1
    static constexpr const char* AdLengthSeconds = "sdk.ads.length_seconds";          // 5
    static constexpr const char* AdResult = "sdk.ads.result";                         // reward | fail
    static constexpr const char* AdCloseEarlySeconds = "sdk.ads.close_early_seconds"; // 0 = never
    static constexpr const char* AdAutoClose = "sdk.ads.auto_close";                  // 1
    static constexpr const char* StoreOutcome = "sdk.store.outcome"; // success | cancel | fail | pending
    static constexpr const char* StoreDefaultPrice = "sdk.store.default_price";       // 0.99
    static constexpr const char* StoreDefaultCurrency = "sdk.store.default_currency"; // USD
    static constexpr const char* StoreUnacknowledged = "sdk.store.unacknowledged";
    static constexpr const char* StoreDeferred = "sdk.store.deferred";
    static constexpr const char* AnalyticsDependencyStatus = "sdk.analytics.dependency_status"; // 0

    // The text under key, or fallback when it is missing or cannot be read.
    static std::string Text(engine::StoredSettings& settings, std::string_view key,
                            std::string_view fallback);
    // A number under key; a text that is no finite number is logged and gives fallback.
    static double Number(engine::StoredSettings& settings, std::string_view key, double fallback);
    static bool Flag(engine::StoredSettings& settings, std::string_view key, bool fallback);

    // A secret or an id as it may appear in a log: its first four characters and its length.
    static std::string Masked(std::string_view secret);
};

} // namespace sdk
