#include "sdk/SdkRegistry.h"

#include "sdk/SdkEventLog.h"
#include "sdk/SdkSettings.h"
#include "sdk/ads/StandInAdMediation.h"
#include "sdk/analytics/StandInAppAnalytics.h"
#include "sdk/analytics/StandInAttribution.h"
#include "sdk/analytics/StandInEventAnalytics.h"
#include "sdk/minigame/StandInMiniGameHost.h"
#include "sdk/store/StandInStore.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"

namespace sdk
{
namespace
{

struct Registry
{
    // Declared first so it is destroyed last: the analytics stand-ins write to it.
    std::unique_ptr<SdkEventLog> log;
    std::unique_ptr<IAdMediationSdk> ads;
    std::unique_ptr<IStoreSdk> store;
    std::unique_ptr<IAttributionSdk> attribution;
    std::unique_ptr<IAppAnalyticsSdk> appAnalytics;
    std::unique_ptr<IEventAnalyticsSdk> eventAnalytics;
    std::unique_ptr<IMiniGameHost> miniGameHost;
};

// The local static is built on first use, so callers do not depend on the order in which other
// statics are initialised.
Registry& State()
{
    static Registry registry;
    return registry;
}

} // namespace

void SdkRegistry::StartUp(const std::filesystem::path& dataFolder, engine::StoredSettings& settings)
{
    const std::string provider = SdkSettings::Text(settings, ProviderKey, StandInProvider);
    if (provider != StandInProvider)
        engine::Log::Failure("no SDK build \"" + provider + "\" on this machine, the stand-ins serve");
    Registry& state = State();
    // Only empty slots are filled. An SDK installed earlier stays, and a second StartUp does not
    // move a filled slot to another folder or other settings.
    if (!state.log) state.log = std::make_unique<SdkEventLog>(dataFolder);
    if (!state.ads) state.ads = std::make_unique<StandInAdMediation>(settings);
    if (!state.store) state.store = std::make_unique<StandInStore>(dataFolder, settings);
    // Gets the log by reference, so the log must exist by now and outlive this object.
    if (!state.attribution) state.attribution = std::make_unique<StandInAttribution>(*state.log);
    if (!state.appAnalytics) state.appAnalytics = std::make_unique<StandInAppAnalytics>(*state.log, settings);
    if (!state.eventAnalytics) state.eventAnalytics = std::make_unique<StandInEventAnalytics>(*state.log);
    if (!state.miniGameHost) state.miniGameHost = std::make_unique<StandInMiniGameHost>(settings);
}

void SdkRegistry::StartUpDefault()
{
    StartUp(engine::DataFolder::Current(), engine::StoredSettings::Main());
}

IAdMediationSdk& SdkRegistry::Ads()
{
    if (!State().ads) StartUpDefault();
    return *State().ads;
}

IStoreSdk& SdkRegistry::Store()
{
    if (!State().store) StartUpDefault();
    return *State().store;
}

IAttributionSdk& SdkRegistry::Attribution()
{
    if (!State().attribution) StartUpDefault();
    return *State().attribution;
}

IAppAnalyticsSdk& SdkRegistry::AppAnalytics()
{
    if (!State().appAnalytics) StartUpDefault();
    return *State().appAnalytics;
}

IEventAnalyticsSdk& SdkRegistry::EventAnalytics()
{
    if (!State().eventAnalytics) StartUpDefault();
    return *State().eventAnalytics;
}

IMiniGameHost& SdkRegistry::MiniGameHost()
{
    if (!State().miniGameHost) StartUpDefault();
    return *State().miniGameHost;
}

void SdkRegistry::Install(std::unique_ptr<IAdMediationSdk> sdk)
{
    State().ads = std::move(sdk);
}
void SdkRegistry::Install(std::unique_ptr<IStoreSdk> sdk)
{
    State().store = std::move(sdk);
}
void SdkRegistry::Install(std::unique_ptr<IAttributionSdk> sdk)
{
    State().attribution = std::move(sdk);
}
void SdkRegistry::Install(std::unique_ptr<IAppAnalyticsSdk> sdk)
{
    State().appAnalytics = std::move(sdk);
}
void SdkRegistry::Install(std::unique_ptr<IEventAnalyticsSdk> sdk)
{
    State().eventAnalytics = std::move(sdk);
}
void SdkRegistry::Install(std::unique_ptr<IMiniGameHost> sdk)
{
    State().miniGameHost = std::move(sdk);
}

void SdkRegistry::Reset()
{
    Registry& state = State();
    state.miniGameHost.reset();
    state.eventAnalytics.reset();
    state.appAnalytics.reset();
    state.attribution.reset();
    state.store.reset();
    state.ads.reset();
    state.log.reset();
}

} // namespace sdk
