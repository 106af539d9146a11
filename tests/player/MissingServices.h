#pragma once

#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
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

template <class T> LoadWithout LoadFrom(Injection::Context& context, T& manager, const std::string& owner)
{
    Injection::Injector(context).Inject(&manager);
    testing_support::LogCapture log;
    LoadWithout result;
    manager.InitNetData([&result] { result.calledBack = true; });
    for (const std::string& line : log.Errors())
        if (line.find(owner) != std::string::npos) result.errors.push_back(line);
    return result;
}

} // namespace player_test
