#pragma once

#include "platform/minigame/EventTracker.h"

#include <memory>
#include <string>
#include <vector>

namespace Ferrant::Analytics
{

// Hands every call to each tracker, in the order they were added. A tracker that throws ends
// the call for those after it, and the error reaches the caller.
class AnalyticsManager
{
public:
    static inline std::vector<std::shared_ptr<EventTracker>> Trackers;

    static void AddEventTracker(std::shared_ptr<EventTracker> tracker);
    static void SetUserId(const std::string& userId);
    static void SetDynamicDefaultProperties(std::shared_ptr<IDynamicProperty> dynamicProperty);
    static void SetDefaultProperties(const Properties& properties);
    static void SetUserProperties(const Properties& properties);
    static void SetUserFirstProperties(const Properties& properties);
    static void AddUserProperties(const Properties& properties);
    static void TimeEvent(const std::string& eventName);
    // Without properties every tracker of the call gets the same new empty map.
    static void Track(const std::string& eventName);
    static void Track(const std::string& eventName, const Properties& properties);
    static void TrackFirst(const std::string& eventName);
    static void TrackFirst(const std::string& eventName, const Properties& properties);

    // The trackers dropped (tests).
    static void Reset() { Trackers.clear(); }
};

} // namespace Ferrant::Analytics
