#pragma once

#include "sdk/analytics/IEventAnalyticsSdk.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace sdk
{

class SdkEventLog;

// The event-analytics SDK on this machine: every call becomes a line of the SDK event log
// (source "event_analytics"); tracked events carry the super properties under their own, and a
// timed event its "#duration" in seconds of the game's clock. TrackFirst remembers the names
// for the life of the instance. The public key and the user id appear only masked.
class StandInEventAnalytics final : public IEventAnalyticsSdk
{
public:
    static constexpr const char* Source = "event_analytics";

    explicit StandInEventAnalytics(SdkEventLog& log) : m_Log(log) {}

    void Init(const std::string& appId, const std::string& encryptPublicKey) override;
    void Login(const std::string& userId) override;
    void TimeEvent(const std::string& eventName) override;
    void Track(const std::string& eventName, const Properties& properties) override;
    void TrackFirst(const std::string& eventName, const Properties& properties) override;
    void SetSuperProperties(const Properties& properties) override;
    void UserSet(const Properties& properties) override;
    void UserSetOnce(const Properties& properties) override;
    void UserAdd(const Properties& properties) override;

private:
    SdkEventLog& m_Log;
    Properties m_SuperProperties = Properties::object();
    std::map<std::string, std::int64_t> m_TimedEvents;
    std::set<std::string> m_FirstTracked;
};

} // namespace sdk
