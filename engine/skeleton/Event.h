#pragma once

#include <string>

namespace engine
{

class EventData;

// One raised animation event: its definition, when it sits in the animation and its payload
// (the key's own values, or the definition's defaults).
class Event
{
public:
    Event(const EventData& data, float time, int intValue, float floatValue, std::string stringValue)
        : m_Data(&data), m_Time(time), m_Int(intValue), m_Float(floatValue), m_String(std::move(stringValue))
    {
    }

    // Compare definitions by address to know which event fired.
    const EventData& Data() const { return *m_Data; }
    float Time() const { return m_Time; }
    int Int() const { return m_Int; }
    float Float() const { return m_Float; }
    const std::string& String() const { return m_String; }

private:
    const EventData* m_Data;
    float m_Time;
    int m_Int;
    float m_Float;
    std::string m_String;
};

} // namespace engine
