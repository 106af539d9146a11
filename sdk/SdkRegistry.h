#pragma once

#include <filesystem>
#include <memory>

namespace engine
{
class StoredSettings;
}

namespace sdk
{

class IAdMediationSdk;
class IAppAnalyticsSdk;
class IAttributionSdk;
class IEventAnalyticsSdk;
class IStoreSdk;
class IMiniGameHost;
class SdkEventLog;

// The SDKs of this run, chosen once at start-up behind their interfaces. sdk.provider names
// the build of SDKs to use; this machine has only the stand-ins ("standin", the default), and
// any other name is logged and served by them too. Install replaces one SDK (tests, or a build
// with a real one).
class SdkRegistry
{
public:
    static constexpr const char* ProviderKey = "sdk.provider";
    static constexpr const char* StandInProvider = "standin";

    // Makes every SDK not installed yet, on the data folder and settings given; the settings
    // must outlive the registry's SDKs (Reset before closing them).
    static void StartUp(const std::filesystem::path& dataFolder, engine::StoredSettings& settings);
    // Each SDK; started on the current data folder and the main settings when StartUp was not
    // called.
    static IAdMediationSdk& Ads();
    static IStoreSdk& Store();
    static IAttributionSdk& Attribution();
    static IAppAnalyticsSdk& AppAnalytics();
    static IEventAnalyticsSdk& EventAnalytics();
    // The mini-game host (nothing of the game asks for it in this build).
    static IMiniGameHost& MiniGameHost();

    static void Install(std::unique_ptr<IAdMediationSdk> sdk);
    static void Install(std::unique_ptr<IStoreSdk> sdk);
    static void Install(std::unique_ptr<IAttributionSdk> sdk);
    static void Install(std::unique_ptr<IAppAnalyticsSdk> sdk);
    static void Install(std::unique_ptr<IEventAnalyticsSdk> sdk);
    static void Install(std::unique_ptr<IMiniGameHost> sdk);

    // Drops every SDK (the end of a run, tests).
    static void Reset();

private:
    static void StartUpDefault();
};

} // namespace sdk
