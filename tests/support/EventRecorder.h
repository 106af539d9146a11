#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace testing_support
{

// Records what happened, in order, as short texts ("awake:A", "click:Btn"), so a test can
// compare a whole sequence at once.
class EventRecorder
{
public:
    template <class... Parts> void Record(const Parts&... parts)
    {
        std::ostringstream out;
        bool first = true;
        ((out << (first ? "" : ":") << parts, first = false), ...);
        m_Events.push_back(out.str());
    }

    // A handler that records `name` (and its arguments) when called.
    template <class... Args> auto Recorder(std::string name)
    {
        return [this, name](const Args&... args) { Record(name, args...); };
    }

    const std::vector<std::string>& Events() const { return m_Events; }
    std::size_t Count(const std::string& event) const
    {
        std::size_t n = 0;
        for (const auto& e : m_Events)
            n += e == event ? 1 : 0;
        return n;
    }
    void Clear() { m_Events.clear(); }

private:
    std::vector<std::string> m_Events;
};

} // namespace testing_support
