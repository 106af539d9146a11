#pragma once

#include "platform/minigame/EventTracker.h"

#include <memory>
#include <string>

namespace sdk
{
class IEventAnalyticsSdk;
}

// The SDK's tracker over the event-analytics SDK (sdk::SdkRegistry::EventAnalytics()). It also
// answers that SDK's question for dynamic super properties: each tracked event carries them.
class EventAnalyticsTracker : public Ferrant::Analytics::EventTracker
{
public:
    static inline std::string AppId;
    static inline std::string EncryptPublicKey;
    static inline int EncryptVersion = 0;

    static constexpr int AutoTrackFlags = 1 + 2 + 32; // app start, app end, app install

    EventAnalyticsTracker();

    std::shared_ptr<Ferrant::Analytics::IDynamicProperty> dynamicProperty;

    // Starts the event-analytics SDK (again at every call) and logs in the user.
    void SetUserId(const std::string& userId) override;
    void TimeEvent(const std::string& eventName) override;
    void Track(const std::string& eventName, const Ferrant::Analytics::Properties& properties) override;
    // Counted once per user (the check id is the UID).
    void TrackFirst(const std::string& eventName, const Ferrant::Analytics::Properties& properties) override;
    void SetDefaultProperties(const Ferrant::Analytics::Properties& properties) override;
    void SetDynamicDefaultProperties(std::shared_ptr<Ferrant::Analytics::IDynamicProperty> provider) override;
    void SetUserProperties(const Ferrant::Analytics::Properties& properties) override;
    void SetUserFirstProperties(const Ferrant::Analytics::Properties& properties) override;
    void AddUserProperties(const Ferrant::Analytics::Properties& properties) override;

    // What the SDK is handed as dynamic super properties: the provider's, or an empty map.
    Ferrant::Analytics::Properties GetDynamicSuperProperties();

private:
    sdk::IEventAnalyticsSdk& Sdk();
    // The host the show and hide handlers went to: a second start does not add them again, so
    // a hide is tracked once.
    const void* m_HandlersOn = nullptr;
    // The event's own properties over the dynamic ones.
    Ferrant::Analytics::Properties WithDynamic(const Ferrant::Analytics::Properties& properties);
};
