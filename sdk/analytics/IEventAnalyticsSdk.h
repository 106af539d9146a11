#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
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

    // What the mini-game's tracker asks of the SDK besides; the stand-in keeps these defaults.
    virtual void EnableLog(bool /*enabled*/) {}
    // Bit flags of the automatic events (1 app start, 2 app end, 32 app install).
    virtual void EnableAutoTrack(int /*flags*/) {}
    // The server's time in Unix milliseconds, to correct the device's clock by.
    virtual void CalibrateTime(std::int64_t /*serverMilliseconds*/) {}
    virtual std::string DistinctId() { return ""; }
    // A first-time event counted once per check id (the user) instead of once per device.
    virtual void TrackFirstWithCheckId(const std::string& eventName, const Properties& properties,
                                       const std::string& /*checkId*/)
    {
        TrackFirst(eventName, properties);
    }
};

} // namespace sdk
