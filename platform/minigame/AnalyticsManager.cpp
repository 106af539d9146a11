/*
 * Fans each analytics call out to the registered trackers through one helper, ForEach. Nothing is
 * stored here for later, so a tracker added after a setter call doesn't receive that earlier
 * value.
 */
#include "platform/minigame/AnalyticsManager.h"

namespace Ferrant::Analytics
{
namespace
{

// The copied shared_ptrs also keep the trackers alive if the list is cleared during the loop. A
// tracker added meanwhile gets its first call from the next round.
template <class Call> void ForEach(Call&& call)
{
    // A copy: a tracker may add another while it is called.
    const auto trackers = AnalyticsManager::Trackers;
    for (const auto& tracker : trackers)
        call(*tracker);
}

} // namespace

void AnalyticsManager::AddEventTracker(std::shared_ptr<EventTracker> tracker)
{
    // Null is dropped here because ForEach dereferences without checking. Duplicates are kept, so
    // a tracker added twice gets every call twice.
    if (tracker) Trackers.push_back(std::move(tracker));
}

void AnalyticsManager::SetUserId(const std::string& userId)
{
    ForEach([&](EventTracker& tracker) { tracker.SetUserId(userId); });
}

void AnalyticsManager::SetDynamicDefaultProperties(std::shared_ptr<IDynamicProperty> dynamicProperty)
{
    // Every tracker receives the same property object, not one of its own.
    ForEach([&](EventTracker& tracker) { tracker.SetDynamicDefaultProperties(dynamicProperty); });
}

void AnalyticsManager::SetDefaultProperties(const Properties& properties)
{
    ForEach([&](EventTracker& tracker) { tracker.SetDefaultProperties(properties); });
}

void AnalyticsManager::SetUserProperties(const Properties& properties)
{
    ForEach([&](EventTracker& tracker) { tracker.SetUserProperties(properties); });
}

void AnalyticsManager::SetUserFirstProperties(const Properties& properties)
{
    ForEach([&](EventTracker& tracker) { tracker.SetUserFirstProperties(properties); });
}

void AnalyticsManager::AddUserProperties(const Properties& properties)
{
    ForEach([&](EventTracker& tracker) { tracker.AddUserProperties(properties); });
}

void AnalyticsManager::TimeEvent(const std::string& eventName)
{
    ForEach([&](EventTracker& tracker) { tracker.TimeEvent(eventName); });
}

void AnalyticsManager::Track(const std::string& eventName)
{
    // Delegates to the two-argument overload, so both forms take the same path.
    Track(eventName, Properties::object());
}

void AnalyticsManager::Track(const std::string& eventName, const Properties& properties)
{
    ForEach([&](EventTracker& tracker) { tracker.Track(eventName, properties); });
}

void AnalyticsManager::TrackFirst(const std::string& eventName)
{
    TrackFirst(eventName, Properties::object());
}

void AnalyticsManager::TrackFirst(const std::string& eventName, const Properties& properties)
{
    ForEach([&](EventTracker& tracker) { tracker.TrackFirst(eventName, properties); });
}

} // namespace Ferrant::Analytics
