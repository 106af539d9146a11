/*
 * Passes the SDK's analytics calls on to the event-analytics SDK, which is looked up in the
 * registry at each call. SetUserId does the start: it asks the backend for its time, sets up
 * logging, auto-tracking and the super properties, then initialises the SDK and logs in
 * Information::UID, which must be filled before. Track and TrackFirst mix the provider's dynamic
 * properties into the event; the user property calls pass theirs on unchanged.
 */
#include "platform/minigame/EventAnalyticsTracker.h"

#include "platform/minigame/HttpRestful.h"
#include "platform/minigame/Information.h"

#include "sdk/SdkRegistry.h"
#include "sdk/SdkSettings.h"
#include "sdk/analytics/IEventAnalyticsSdk.h"
#include "sdk/minigame/IMiniGameHost.h"

#include "engine/core/Log.h"

#include <charconv>

using Ferrant::Analytics::Properties;

EventAnalyticsTracker::EventAnalyticsTracker()
{
    tag = "TE";
}

sdk::IEventAnalyticsSdk& EventAnalyticsTracker::Sdk()
{
    return sdk::SdkRegistry::EventAnalytics();
}

void EventAnalyticsTracker::SetUserId(const std::string& userId)
{
    // The server's clock, when it answers: the SDK corrects the device's by it.
    Ferrant::HttpRestful::Instance().Get(
        Ferrant::HttpRestful::Url("/default/gm/getServerTime"),
        [](bool success, const std::string& body)
        {
            engine::Log::Info("服务端时间戳:" + body);
            // The whole body must be one integer: "1700000000000" calibrates the clock, while
            // "17x" stops at the x and an empty body does not parse, so both leave it as it is.
            // The answer comes later from the frame loop, so the lambda captures nothing of the
            // tracker and looks the SDK up again.
            std::int64_t milliseconds = 0;
            const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), milliseconds);
            if (success && error == std::errc() && end == body.data() + body.size())
                sdk::SdkRegistry::EventAnalytics().CalibrateTime(milliseconds);
        });

    const Ferrant::SystemInfo& system = Ferrant::Information::SystemInfo;
    sdk::IEventAnalyticsSdk& analytics = Sdk();
    analytics.EnableLog(system.enableDebug);
    analytics.EnableAutoTrack(AutoTrackFlags);

    sdk::IMiniGameHost& host = sdk::SdkRegistry::MiniGameHost();
    const std::optional<std::string> appVersion = host.MiniProgramVersion();
    // A host that reports no version gives a null "#app_version", so the key is present either
    // way.
    Properties super = {{"#os", system.os},
                        {"#os_version", system.os_version},
                        {"#device_model", system.model},
                        {"wechat_version", system.version},
                        {"#app_version", appVersion ? Properties(*appVersion) : Properties(nullptr)}};
    // Timing starts here for the first hide; the show handler below restarts it, so a later hide
    // is measured from the last show.
    analytics.TimeEvent("wxhide");
    // The pointer is only compared, never followed. Another host in the registry gets handlers of
    // its own.
    if (m_HandlersOn != &host)
    {
        m_HandlersOn = &host;
        host.OnShow([] { sdk::SdkRegistry::EventAnalytics().TimeEvent("wxhide"); });
        host.OnHide([] { sdk::SdkRegistry::EventAnalytics().Track("wxhide", Properties::object()); });
    }
    analytics.SetSuperProperties(super);
    analytics.Init(AppId, EncryptPublicKey);
    analytics.Login(Ferrant::Information::UID);
    engine::Log::Info("EventAnalyticsTracker: user " + Ferrant::Information::UID + ", device " +
                      sdk::SdkSettings::Masked(analytics.DistinctId()));
    (void)userId;
}

void EventAnalyticsTracker::TimeEvent(const std::string& eventName)
{
    Sdk().TimeEvent(eventName);
}

// Asks the provider anew at each call, and a counting provider such as
// DynamicDefaultPropertyGetter moves on each time, so an extra call would skip a number. No
// provider, or an answer that is no object, gives an empty object.
Properties EventAnalyticsTracker::GetDynamicSuperProperties()
{
    if (!dynamicProperty) return Properties::object();
    Properties properties = dynamicProperty->GetDynamicDefaultProperties();
    return properties.is_object() ? properties : Properties::object();
}

// The event's keys are written last and win: {"event_count": 3} from the provider and
// {"event_count": 9} from the event give 9. Properties that are no object add nothing.
Properties EventAnalyticsTracker::WithDynamic(const Properties& properties)
{
    Properties merged = GetDynamicSuperProperties();
    if (properties.is_object())
        for (const auto& [key, value] : properties.items())
            merged[key] = value;
    return merged;
}

void EventAnalyticsTracker::Track(const std::string& eventName, const Properties& properties)
{
    Sdk().Track(eventName, WithDynamic(properties));
}

void EventAnalyticsTracker::TrackFirst(const std::string& eventName, const Properties& properties)
{
    Sdk().TrackFirstWithCheckId(eventName, WithDynamic(properties), Ferrant::Information::UID);
}

void EventAnalyticsTracker::SetDefaultProperties(const Properties& properties)
{
    Sdk().SetSuperProperties(properties);
}

void EventAnalyticsTracker::SetDynamicDefaultProperties(
    std::shared_ptr<Ferrant::Analytics::IDynamicProperty> provider)
{
    // Replaces the earlier provider; a null pointer turns dynamic properties off.
    dynamicProperty = std::move(provider);
}

void EventAnalyticsTracker::SetUserProperties(const Properties& properties)
{
    Sdk().UserSet(properties);
}

void EventAnalyticsTracker::SetUserFirstProperties(const Properties& properties)
{
    Sdk().UserSetOnce(properties);
}

void EventAnalyticsTracker::AddUserProperties(const Properties& properties)
{
    Sdk().UserAdd(properties);
}
