#pragma once

#include "sdk/SdkCallbackQueue.h"
#include "sdk/analytics/IAppAnalyticsSdk.h"

namespace engine
{
class StoredSettings;
}

namespace sdk
{

class SdkEventLog;

// The app-analytics SDK on this machine: events become lines of the SDK event log (source
// "app_analytics"), also before collection is enabled, each with its one parameter under its
// name; the dependency check answers sdk.analytics.dependency_status (0) a frame later. The
// user id (the device id at start-up) appears only masked, in the log and in the file.
class StandInAppAnalytics final : public IAppAnalyticsSdk
{
public:
    static constexpr const char* Source = "app_analytics";

    StandInAppAnalytics(SdkEventLog& log, engine::StoredSettings& settings) : m_Log(log), m_Settings(settings)
    {
    }

    void CheckAndFixDependencies(engine::Action<int> onDone) override;
    const AnalyticsApp* DefaultApp() const override { return m_Available ? &m_App : nullptr; }
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& userId) override;
    void SetSessionTimeoutDuration(std::int64_t milliseconds) override;
    void LogEvent(const std::string& name,
                  const std::optional<AnalyticsParameter>& parameter = std::nullopt) override;

    bool CollectionEnabled() const { return m_CollectionEnabled; }
    std::int64_t SessionTimeoutMilliseconds() const { return m_SessionTimeout; }

private:
    SdkEventLog& m_Log;
    engine::StoredSettings& m_Settings;
    AnalyticsApp m_App{"[DEFAULT]"};
    bool m_Available = false;
    bool m_CollectionEnabled = false;
    std::int64_t m_SessionTimeout = 0;
    SdkCallbackQueue m_Callbacks;
};

} // namespace sdk
