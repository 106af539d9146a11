#pragma once

#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace player_test
{

// What a manager injected from a context that lacks some of its services logs as it loads.
struct LoadWithout
{
    // The errors naming the manager.
    std::vector<std::string> errors;
    // The loading callback ran, so the loading sequence goes on.
    bool calledBack = false;

    // One error, naming every missing service and none of those present.
    testing::AssertionResult NamesOnce(std::initializer_list<const char*> missing,
                                       std::initializer_list<const char*> present) const
    {
        if (errors.size() != 1)
            return testing::AssertionFailure() << errors.size() << " errors name the manager, not one";
        for (const char* name : missing)
            if (errors[0].find(name) == std::string::npos)
                return testing::AssertionFailure() << "\"" << errors[0] << "\" does not name " << name;
        for (const char* name : present)
            if (errors[0].find(name) != std::string::npos)
                return testing::AssertionFailure() << "\"" << errors[0] << "\" names " << name;
        return testing::AssertionSuccess();
    }
};

// Injects the manager from a context holding only the given services, then loads it.
template <class T>
LoadWithout LoadFrom(std::initializer_list<Injection::ObjectRef> services, T& manager,
                     const std::string& owner)
{
    Injection::Context context;
    context.Install(services);
    Injection::Injector(context).Inject(&manager);
    testing_support::LogCapture log;
    LoadWithout result;
    manager.InitNetData([&result] { result.calledBack = true; });
    for (const std::string& line : log.Errors())
        if (line.find(owner) != std::string::npos) result.errors.push_back(line);
    return result;
}

// The sets of services to leave out in turn: each one alone, then all of them.
inline std::vector<std::vector<std::string>> EachMissingThenAll(const std::vector<std::string>& services)
{
    std::vector<std::vector<std::string>> misses;
    for (const std::string& name : services)
        misses.push_back({name});
    misses.push_back(services);
    return misses;
}

// The handler counts of the events an object listens to, taken when made and compared later.
class HandlerCounts
{
public:
    struct Event
    {
        const char* name;
        std::function<std::size_t()> count;
    };

    explicit HandlerCounts(std::vector<Event> events) : m_Events(std::move(events))
    {
        for (const Event& event : m_Events)
            m_Before.push_back(event.count());
    }

    // Every event has more handlers than when the counts were taken.
    testing::AssertionResult Grown() const
    {
        for (std::size_t i = 0; i < m_Events.size(); ++i)
            if (m_Events[i].count() <= m_Before[i])
                return testing::AssertionFailure() << m_Events[i].name << " has no new handler";
        return testing::AssertionSuccess();
    }

    // Every event has by more (fewer, when negative) handlers than when the counts were taken.
    testing::AssertionResult Moved(std::ptrdiff_t by) const
    {
        for (std::size_t i = 0; i < m_Events.size(); ++i)
        {
            const auto now = static_cast<std::ptrdiff_t>(m_Events[i].count());
            const auto want = static_cast<std::ptrdiff_t>(m_Before[i]) + by;
            if (now != want)
                return testing::AssertionFailure()
                       << m_Events[i].name << " has " << now << " handlers, not " << want;
        }
        return testing::AssertionSuccess();
    }

private:
    std::vector<Event> m_Events;
    std::vector<std::size_t> m_Before;
};

} // namespace player_test
