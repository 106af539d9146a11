#pragma once

#include "sdk/analytics/AnalyticsParameter.h"

#include "engine/core/Action.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sdk
{

// The SDK's app object, there once the dependency check has passed.
struct AnalyticsApp
{
    std::string name;
};

// The app-analytics SDK, as a real one offers it. The dependency check answers on the main
// thread, from the frame loop.
class IAppAnalyticsSdk
{
public:
    // The SDK's predefined user property of the sign-up method.
    static constexpr const char* UserPropertySignUpMethod = "sign_up_method";

    virtual ~IAppAnalyticsSdk() = default;

    // Fixes what it can; status 0 means the dependencies are available.
    virtual void CheckAndFixDependencies(engine::Action<int> onDone) = 0;
    // nullptr until a dependency check has answered 0.
    virtual const AnalyticsApp* DefaultApp() const = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetSessionTimeoutDuration(std::int64_t milliseconds) = 0;
    // An event with no parameter (nullopt) or one parameter.
    virtual void LogEvent(const std::string& name,
                          const std::optional<AnalyticsParameter>& parameter = std::nullopt) = 0;
};

} // namespace sdk
