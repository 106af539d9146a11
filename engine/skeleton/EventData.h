#pragma once

#include <string>

namespace engine
{

// A named event a skeleton's animations can raise, with its default payload.
class EventData
{
public:
    explicit EventData(std::string name) : m_Name(std::move(name)) {}

    const std::string& Name() const { return m_Name; }

    int Int = 0;
    float Float = 0.0f;
    std::string String;

private:
    std::string m_Name;
};

} // namespace engine
