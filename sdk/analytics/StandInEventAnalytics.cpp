/*
 * Turns event-analytics calls into entries of the shared SDK event log. Track merges the stored
 * super properties with the event's own and adds the time since a matching TimeEvent; TrackFirst
 * goes through Track, so its events get the same treatment.
 */
#include "sdk/analytics/StandInEventAnalytics.h"

#include "sdk/SdkEventLog.h"
#include "sdk/SdkSettings.h"

#include "engine/core/Clock.h"

namespace sdk
{

void StandInEventAnalytics::Init(const std::string& appId, const std::string& encryptPublicKey)
{
    m_Log.Append(Source, "init", {{"app_id", appId}, {"public_key", SdkSettings::Masked(encryptPublicKey)}});
}

void StandInEventAnalytics::Login(const std::string& userId)
{
    m_Log.Append(Source, "login", {{"user_id", SdkSettings::Masked(userId)}});
}

void StandInEventAnalytics::TimeEvent(const std::string& eventName)
{
    // Timing the same name again restarts its clock.
    m_TimedEvents[eventName] = engine::Clock::MonotonicMilliseconds();
}

void StandInEventAnalytics::Track(const std::string& eventName, const Properties& properties)
{
    Properties all = m_SuperProperties;
    // The event's own values win: super properties {a: 1, b: 2} with {b: 3} log as {a: 1, b: 3}.
    // Anything but an object is ignored.
    if (properties.is_object()) all.update(properties);
    const auto timed = m_TimedEvents.find(eventName);
    if (timed != m_TimedEvents.end())
    {
        // Milliseconds to seconds, so 1500 becomes 1.5; this replaces a "#duration" the caller
        // passed.
        all["#duration"] =
            static_cast<double>(engine::Clock::MonotonicMilliseconds() - timed->second) / 1000.0;
        // One TimeEvent serves one Track; the next without a new start carries no duration.
        m_TimedEvents.erase(timed);
    }
    m_Log.Append(Source, eventName, all);
}

void StandInEventAnalytics::TrackFirst(const std::string& eventName, const Properties& properties)
{
    // insert reports true only for a new name. A repeat logs nothing and leaves a running timer
    // for that name in place.
    if (m_FirstTracked.insert(eventName).second) Track(eventName, properties);
}

void StandInEventAnalytics::SetSuperProperties(const Properties& properties)
{
    // Merges into the earlier set: keys not named here keep their values.
    if (properties.is_object()) m_SuperProperties.update(properties);
}

void StandInEventAnalytics::UserSet(const Properties& properties)
{
    m_Log.Append(Source, "user_set", properties);
}

void StandInEventAnalytics::UserSetOnce(const Properties& properties)
{
    m_Log.Append(Source, "user_set_once", properties);
}

void StandInEventAnalytics::UserAdd(const Properties& properties)
{
    m_Log.Append(Source, "user_add", properties);
}

} // namespace sdk
