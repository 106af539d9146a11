/*
 * Turns app-analytics calls into entries of the shared SDK event log. Only the dependency check
 * answers through the callback queue, and its result decides whether DefaultApp returns an app;
 * the other calls log at once and do not wait for it.
 */
#include "sdk/analytics/StandInAppAnalytics.h"

#include "sdk/SdkEventLog.h"
#include "sdk/SdkSettings.h"

#include "engine/core/Log.h"

namespace sdk
{

void StandInAppAnalytics::CheckAndFixDependencies(engine::Action<int> onDone)
{
    const int status =
        static_cast<int>(SdkSettings::Number(m_Settings, SdkSettings::AnalyticsDependencyStatus, 0.0));
    m_Callbacks.Post(
        [this, status, onDone = std::move(onDone)]
        {
            // Set before onDone runs, so the callback can already use DefaultApp. A later check
            // with a non-zero status takes the app away again.
            m_Available = status == 0;
            onDone(status);
        });
}

void StandInAppAnalytics::SetAnalyticsCollectionEnabled(bool enabled)
{
    m_CollectionEnabled = enabled;
    m_Log.Append(Source, "set_collection_enabled", {{"enabled", enabled}});
}

void StandInAppAnalytics::SetUserProperty(const std::string& name, const std::string& value)
{
    m_Log.Append(Source, "set_user_property", {{name, value}});
}

void StandInAppAnalytics::SetUserId(const std::string& userId)
{
    const std::string masked = SdkSettings::Masked(userId);
    engine::Log::Info("StandInAppAnalytics: user id " + masked);
    m_Log.Append(Source, "set_user_id", {{"user_id", masked}});
}

void StandInAppAnalytics::SetSessionTimeoutDuration(std::int64_t milliseconds)
{
    m_SessionTimeout = milliseconds;
    m_Log.Append(Source, "set_session_timeout", {{"milliseconds", milliseconds}});
}

void StandInAppAnalytics::LogEvent(const std::string& name,
                                   const std::optional<AnalyticsParameter>& parameter)
{
    // Starts as an empty object, so an event without a parameter logs {} and not null.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    // The visitor passes the value on in its own type, so numbers stay JSON numbers and text stays
    // a string.
    if (parameter)
        std::visit([&](const auto& value) { parameters[parameter->name] = value; }, parameter->value);
    m_Log.Append(Source, name, parameters);
}

} // namespace sdk
