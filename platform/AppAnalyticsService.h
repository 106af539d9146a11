#pragma once

#include "sdk/analytics/IAppAnalyticsSdk.h"

#include "engine/core/LifetimeGuard.h"
#include "engine/routine/Task.h"

#include <cstdint>
#include <optional>
#include <string>

// App analytics: starts the SDK (its dependency check), turns collection on and tags the user
// once every platform service is up, and carries the game's analytics events to the SDK as
// they come, also before the setup.
class AppAnalyticsService
{
public:
    static constexpr const char* SignUpMethod = "Google";
    static constexpr std::int64_t SessionTimeoutMilliseconds = 30 * 60 * 1000;

    // Runs the dependency check; true when the dependencies are available, faulted when the
    // check could not start. The SDK may answer on another thread: the answer is handled, and
    // the task completed, on the main thread.
    engine::Task<bool> Init();
    // Collection on, the sign-up user property, the user id and the session timeout.
    void SetupAnalytics(const std::string& UID);

    void Analytics(const std::string& name);
    void Analytics(const std::string& name, const std::string& parameterName,
                   const std::string& parameterValue);
    void Analytics(const std::string& name, const std::string& parameterName, double parameterValue);
    void Analytics(const std::string& name, const std::string& parameterName, std::int64_t parameterValue);
    void Analytics(const std::string& name, const std::string& parameterName, int parameterValue);

    bool IsInitialized() const { return m_Initialized; }
    // The SDK's default app, once the dependency check has passed.
    const std::optional<sdk::AnalyticsApp>& App() const { return m_App; }

private:
    void OnDependencyChecked(int status, engine::TaskCompletionSource<bool> source);

    // A copy, so nothing points into an SDK that is gone.
    std::optional<sdk::AnalyticsApp> m_App;
    bool m_Initialized = false;
    engine::LifetimeGuard m_Lifetime;
};
