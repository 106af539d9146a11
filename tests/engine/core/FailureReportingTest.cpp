/*
 * Checks how a failure becomes text: the "Class.Method" place cut out of a function signature, the
 * log line that puts this place before a message, the wording for a thrown or stored exception,
 * and the abort of a failed assertion. The log tests read their results back through a LogCapture,
 * which must exist before the call that logs. The assertion tests run the failing code in a child
 * process and match what it prints, and they are compiled only when NDEBUG is not defined.
 */
#include "engine/core/Assert.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using engine::Exceptions;
using engine::Log;

struct PlaceCase
{
    const char* signature;
    const char* place;
};

// The place keeps the last class and the method and drops return type, namespaces, parameters and
// template arguments. A lambda counts as the method around it, so
// "NetManager::Post(...)::<lambda(...)>" gives "NetManager.Post". A free function gives its bare
// name, even inside a named or unnamed namespace: "engine::{anonymous}::WriteWhole" becomes
// "WriteWhole".
TEST(LogPlace, NamesClassAndMethodOfEverySignatureShape)
{
    // Signatures as the compilers write them for std::source_location.
    const std::vector<PlaceCase> cases = {
        {"void engine::StoredSettings::Open(const std::filesystem::__cxx11::path&)", "StoredSettings.Open"},
        {"LumoFrameWork::NetManager::Post(const std::string&)::<lambda(const engine::HttpResponse&)>",
         "NetManager.Post"},
        {"std::vector<std::__cxx11::basic_string<char> > Tools::Split(std::string_view) const",
         "Tools.Split"},
        {"static T engine::Pool<T, N>::Take() [with T = int; long unsigned int N = 4]", "Pool.Take"},
        {"void engine::{anonymous}::WriteWhole(const std::string&)", "WriteWhole"},
        {"void engine::(anonymous namespace)::Helper::Run()", "Helper.Run"},
        {"engine::Skeleton::Skeleton(int)", "Skeleton.Skeleton"},
        {"engine::Skeleton::~Skeleton()", "Skeleton.~Skeleton"},
        {"void engine::Action<int>::operator()(int) const", "Action.operator()"},
        {"T* engine::Handle<T>::operator->() const [with T = engine::GameObject]", "Handle.operator->"},
        {"void Global()", "Global"},
        {"int main()", "main"},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(Log::Place(c.signature), c.place) << c.signature;
}

struct Prober
{
    // No place is passed in: the expected "Prober.Probe: " prefix has to come from the calling
    // function itself.
    void Probe() const { Log::Failure("went wrong"); }
    void ProbeInLambda() const
    {
        const auto inner = [] { Log::Failure("inside"); };
        inner();
    }
};

TEST(LogFailure, WritesTheCallersPlaceBeforeTheText)
{
    testing_support::LogCapture log;
    Prober().Probe();
    Prober().ProbeInLambda();
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Prober.Probe: went wrong", "Prober.ProbeInLambda: inside"}));
}

TEST(Exceptions, RunLoggedLogsTheContextAndTheTextOfWhateverWasThrown)
{
    testing_support::LogCapture log;
    EXPECT_FALSE(Exceptions::RunLogged([] { throw std::runtime_error("boom"); }, "Box: the lid threw"));
    // An int carries no text, so the log falls back to "unknown exception" after the context.
    EXPECT_FALSE(Exceptions::RunLogged([] { throw 7; }, std::string("Box: the key threw")));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Box: the lid threw: boom",
                                                      "Box: the key threw: unknown exception"}));
}

TEST(Exceptions, RunLoggedBuildsNoContextWhenNothingThrows)
{
    testing_support::LogCapture log;
    int calls = 0;
    int asked = 0;
    // The context is given as a callable here, so a costly message is built only after a throw;
    // asked staying 0 proves it.
    EXPECT_TRUE(Exceptions::RunLogged([&] { ++calls; },
                                      [&]
                                      {
                                          ++asked;
                                          return std::string("never");
                                      }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST(Exceptions, TextOfAStoredException)
{
    EXPECT_EQ(Exceptions::Text(std::make_exception_ptr(std::logic_error("bad order"))), "bad order");
    EXPECT_EQ(Exceptions::Text(std::make_exception_ptr(3.5)), "unknown exception");
    // A null exception_ptr must be answered before any rethrow, since rethrowing null is
    // undefined.
    EXPECT_EQ(Exceptions::Text(nullptr), "no exception");
}

#ifndef NDEBUG
TEST(EngineAssertDeathTest, ReachingThroughADeadHandleAbortsWithThePlace)
{
    // In this style the child process runs the test again from its start instead of going on from
    // a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The whole block runs in the child, so the parent's state is untouched. The frame after
    // Destroy lets the destruction finish before the handle is used. The pattern is a regular
    // expression, hence the escaped brackets and dot.
    EXPECT_DEATH(
        {
            testing_support::HeadlessApp app;
            engine::GameObject* object = engine::GameObject::Create("Gone");
            const engine::Handle<engine::GameObject> handle(object);
            engine::GameObject::Destroy(object);
            app.RunFrames(1);
            static_cast<void>(handle->Name());
        },
        "\\[assert\\] Handle\\.operator->.*target is gone");
}

TEST(EngineAssertDeathTest, AFalseConditionAbortsAndATrueOneDoesNot)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // This one runs in the test process itself, so an abort here would end the whole run.
    ENGINE_ASSERT(1 + 1 == 2, "arithmetic");
    EXPECT_DEATH(ENGINE_ASSERT(1 + 1 == 3, "arithmetic is off"), "arithmetic is off \\(1 \\+ 1 == 3\\)");
}
#endif

} // namespace
