/*
 * These tests check the helper that invokes callbacks and handler lists which may be empty. The
 * plain form passes exceptions on to the caller, while the form with a trailing handler catches
 * them and hands them over. In both forms a failure ends the list, so later handlers do not run.
 */
#include "core/ActionExtentions.h"

#include "support/EventRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using testing_support::EventRecorder;

TEST(ActionExtentionsTest, AbsentCallbacksAreSkipped)
{
    int handled = 0;
    ActionExtentions::SafeInvoke(engine::Action<>());
    ActionExtentions::SafeInvoke(engine::Action<int, float>(), 1, 2.0f);
    // An absent callback is not a failure, so the error handler must stay silent too.
    ActionExtentions::SafeInvoke(engine::Action<>(), [&](const std::exception&) { ++handled; });
    EXPECT_EQ(handled, 0);
}

TEST(ActionExtentionsTest, PlainFormLetsTheFailureThrough)
{
    EventRecorder rec;
    ActionExtentions::SafeInvoke(engine::Action<int, bool>([&](int v, bool b) { rec.Record(v, b); }), 3,
                                 true);
    // The recorder joins its values with a colon and writes true as 1, so this confirms that both
    // arguments arrived in order.
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"3:1"}));
    const engine::Action<> failing = []() -> void { throw std::runtime_error("no"); };
    EXPECT_THROW(ActionExtentions::SafeInvoke(failing), std::runtime_error);

    // A list whose first handler fails: the second is not called.
    engine::HandlerList<int> list;
    list.Add([](int) -> void { throw std::runtime_error("first"); });
    list.Add([&](int v) { rec.Record("second", v); });
    EXPECT_THROW(ActionExtentions::SafeInvoke(list, 1), std::runtime_error);
    EXPECT_EQ(rec.Count("second:1"), 0u);
}

TEST(ActionExtentionsTest, HandlerFormHandsTheFailureOver)
{
    std::vector<std::string> handled;
    const auto handler = [&](const std::exception& e) { handled.push_back(e.what()); };
    const engine::Action<int> failing = [](int) -> void { throw std::runtime_error("bad"); };
    EXPECT_NO_THROW(ActionExtentions::SafeInvoke(failing, 1, handler));
    EXPECT_EQ(handled, (std::vector<std::string>{"bad"}));

    EventRecorder rec;
    engine::HandlerList<> list;
    // The first entry throws, so the second is skipped and the handler receives one failure for
    // the whole list.
    list.Add([]() -> void { throw std::logic_error("one"); });
    list.Add([&] { rec.Record("skipped"); });
    ActionExtentions::SafeInvoke(list, handler);
    EXPECT_EQ(handled, (std::vector<std::string>{"bad", "one"})) << "the handler runs once";
    EXPECT_TRUE(rec.Events().empty());

    // An int is not a std::exception, so it has no message to pass on. The handler still gets an
    // exception object, with a fixed text in place of the message.
    ActionExtentions::SafeInvoke(engine::Action<>([]() -> void { throw 7; }), handler);
    EXPECT_EQ(handled.back(), "unknown exception");
}

} // namespace
