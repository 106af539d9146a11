/*
 * Sets the calls an analytics service must answer, so that the fan-out can treat its trackers
 * alike. Events without properties go through the short overloads, which pass an empty object to
 * the virtual ones.
 */
#pragma once

#include "platform/minigame/IDynamicProperty.h"

#include <memory>
#include <string>

namespace Ferrant::Analytics
{

// One analytics service behind the SDK's fan-out.
class EventTracker
{
public:
    virtual ~EventTracker() = default;

    // A label of the tracker; nothing reads it.
    std::string tag;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void TimeEvent(const std::string& eventName) = 0;
    virtual void Track(const std::string& eventName, const Properties& properties) = 0;
    virtual void TrackFirst(const std::string& eventName, const Properties& properties) = 0;
    virtual void SetDefaultProperties(const Properties& properties) = 0;
    virtual void SetDynamicDefaultProperties(std::shared_ptr<IDynamicProperty> dynamicProperty) = 0;
    virtual void SetUserProperties(const Properties& properties) = 0;
    virtual void SetUserFirstProperties(const Properties& properties) = 0;
    virtual void AddUserProperties(const Properties& properties) = 0;

    // An override of the two-argument form hides this overload in the derived class, so call it
    // through EventTracker.
    void Track(const std::string& eventName) { Track(eventName, Properties::object()); }
    void TrackFirst(const std::string& eventName) { TrackFirst(eventName, Properties::object()); }
};

} // namespace Ferrant::Analytics
