#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace sdk
{

// The event-analytics SDK of the mini-game host, as a real one offers it: events with a
// property map, timed events, super properties sent with every event and user properties.
class IEventAnalyticsSdk
{
public:
    using Properties = nlohmann::ordered_json;

    virtual ~IEventAnalyticsSdk() = default;

    virtual void Init(const std::string& appId, const std::string& encryptPublicKey) = 0;
    virtual void Login(const std::string& userId) = 0;
    // Starts the clock of an event; its next Track carries the seconds since.
    virtual void TimeEvent(const std::string& eventName) = 0;
    virtual void Track(const std::string& eventName, const Properties& properties) = 0;
    // Once per device and event name.
    virtual void TrackFirst(const std::string& eventName, const Properties& properties) = 0;
    virtual void SetSuperProperties(const Properties& properties) = 0;
    virtual void UserSet(const Properties& properties) = 0;
    virtual void UserSetOnce(const Properties& properties) = 0;
    virtual void UserAdd(const Properties& properties) = 0;
};

} // namespace sdk
