/*
 * Checks the analytics SDK's dependencies, sets up the user and forwards events. Init's answer may
 * come on another thread, so it passes through the main-thread queue before it touches the
 * service. SetupAnalytics is a separate step that needs the user's id, and it, not Init, turns
 * m_Initialized on.
 */
#include "platform/AppAnalyticsService.h"

#include "platform/MainThreadQueue.h"

#include "sdk/SdkRegistry.h"

#include "engine/core/Log.h"

#include <exception>
#include <utility>

engine::Task<bool> AppAnalyticsService::Init()
{
    engine::TaskCompletionSource<bool> source;
    // A repeated Init forgets the earlier app and setup, so SetupAnalytics has to run again to set
    // the flag.
    m_App.reset();
    m_Initialized = false;
    // Attached before the check starts, so that the queue is ready when the answer is dispatched
    // to it.
    MainThreadQueue::Attach();
    try
    {
        sdk::SdkRegistry::AppAnalytics().CheckAndFixDependencies(
            [self = m_Lifetime.Watch(this), source](int status)
            {
                // The guard is main-thread only: it is read once the answer is there.
                MainThreadQueue::Dispatch(
                    [self, source, status]
                    {
                        if (AppAnalyticsService* service = self.Get())
                            service->OnDependencyChecked(status, source);
                    });
            });
    }
    catch (...)
    {
        source.TrySetException(std::current_exception());
    }
    return source.Task();
}

void AppAnalyticsService::OnDependencyChecked(int status, engine::TaskCompletionSource<bool> source)
{
    // Status 0 is success. Another status completes the task with false; only a throw while
    // starting the check makes it faulted.
    if (status == 0)
    {
        engine::Log::Info("Check And Fix Dependencies Success!");
        // Keeps a copy, not the SDK's pointer. Without a default app m_App stays empty, yet the
        // task still answers true.
        if (const sdk::AnalyticsApp* app = sdk::SdkRegistry::AppAnalytics().DefaultApp()) m_App = *app;
    }
    else
    {
        engine::Log::Failure("could not resolve all dependencies, status " + std::to_string(status));
    }
    // An SDK answering twice changes nothing: the first answer stands.
    source.TrySetResult(status == 0);
}

// Collection is switched on first, then the user is described to the SDK.
void AppAnalyticsService::SetupAnalytics(const std::string& UID)
{
    sdk::IAppAnalyticsSdk& analytics = sdk::SdkRegistry::AppAnalytics();
    engine::Log::Info("Enabling data collection.");
    analytics.SetAnalyticsCollectionEnabled(true);
    engine::Log::Info("Set user properties.");
    analytics.SetUserProperty(sdk::IAppAnalyticsSdk::UserPropertySignUpMethod, SignUpMethod);
    analytics.SetUserId(UID);
    analytics.SetSessionTimeoutDuration(SessionTimeoutMilliseconds);
    m_Initialized = true;
}

void AppAnalyticsService::Analytics(const std::string& name)
{
    sdk::SdkRegistry::AppAnalytics().LogEvent(name);
}

void AppAnalyticsService::Analytics(const std::string& name, const std::string& parameterName,
                                    const std::string& parameterValue)
{
    sdk::SdkRegistry::AppAnalytics().LogEvent(name, sdk::AnalyticsParameter{parameterName, parameterValue});
}

void AppAnalyticsService::Analytics(const std::string& name, const std::string& parameterName,
                                    double parameterValue)
{
    sdk::SdkRegistry::AppAnalytics().LogEvent(name, sdk::AnalyticsParameter{parameterName, parameterValue});
}

void AppAnalyticsService::Analytics(const std::string& name, const std::string& parameterName,
                                    std::int64_t parameterValue)
{
    sdk::SdkRegistry::AppAnalytics().LogEvent(name, sdk::AnalyticsParameter{parameterName, parameterValue});
}

// Without this overload a plain int argument would not compile: its conversions to double and to
// std::int64_t rank equally, so the call would be ambiguous.
void AppAnalyticsService::Analytics(const std::string& name, const std::string& parameterName,
                                    int parameterValue)
{
    sdk::SdkRegistry::AppAnalytics().LogEvent(name, sdk::AnalyticsParameter{parameterName, parameterValue});
}
