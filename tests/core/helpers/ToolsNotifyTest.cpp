/*
 * Checks notification of handler lists, small list and array operations, and path conversion.
 * Notification runs the handlers in order and keeps the failure of one away from the others and
 * from the caller, leaving only a log entry. The array helpers change the vector passed to them
 * and throw on bad arguments, whereas the path helper answers with an empty text and an error.
 */
#include "core/Tools.h"
#include "core/helpers/ArrayUtils.h"

#include "support/EventRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using testing_support::EventRecorder;
using testing_support::LogCapture;

TEST(NotifyTest, FailingHandlerIsLoggedAndTheOthersRun)
{
    EventRecorder rec;
    engine::HandlerList<int, std::string> list;
    list.Add([&](int v, std::string s) { rec.Record("first", v, s); });
    // The throwing handler stands between two recording ones, so the test shows that the loop goes
    // on after a failure.
    list.Add([](int, std::string) -> void { throw std::runtime_error("second broke"); });
    list.Add([&](int v, std::string s) { rec.Record("third", v, s); });
    LogCapture log;
    EXPECT_NO_THROW(Tools::Notify(list, 4, std::string("x")));
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"first:4:x", "third:4:x"}));
    ASSERT_EQ(log.ErrorCount(), 1u);
    // The logged line is a fixed prefix followed by the exception's what() text.
    EXPECT_EQ(log.Errors()[0], "action通知异常-->second broke");
    EXPECT_EQ(list.Count(), 3u) << "the list itself is not changed";
}

TEST(NotifyTest, EmptyListsAndActionsDoNothing)
{
    LogCapture log;
    Tools::Notify(engine::HandlerList<>());
    // An action without a target is skipped, and nothing is logged for it.
    Tools::Notify(engine::Action<float>(), 1.0f);
    int calls = 0;
    Tools::Notify(engine::Action<float, float, float>([&](float, float, float) { ++calls; }), 1.0f, 2.0f,
                  3.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Lines().size(), 0u);
    Tools::Log("silent", LumoFrameWork::GlobalEnum::DebugColor::Red);
    EXPECT_EQ(log.Lines().size(), 0u) << "the debug log writes nothing";
}

TEST(ToolsCollectionsTest, ListOperations)
{
    // a and b count as equal although their duplicates differ: the lengths match and each value
    // occurs in the other list. c fails against d by length, and {1, 2, 4} fails because d has no
    // 4.
    const std::vector<int> a{1, 1, 2}, b{1, 2, 2}, c{1, 2}, d{1, 2, 3};
    EXPECT_TRUE(Tools::EqualList(a, b));
    EXPECT_FALSE(Tools::EqualList(c, d));
    EXPECT_FALSE(Tools::EqualList(std::vector<int>{1, 2, 4}, d));
    // The element type is given explicitly, as it cannot be deduced from nullptr. Null counts as
    // empty.
    EXPECT_TRUE(Tools::ListIsNullOrEmpty<int>(nullptr));
    const std::vector<int> empty;
    EXPECT_TRUE(Tools::ListIsNullOrEmpty(&empty));
    // An empty list yields a default-constructed element, so the caller cannot tell it from a
    // stored empty string.
    EXPECT_EQ(Tools::GetListEnd(std::vector<std::string>{}), "");
    EXPECT_EQ(Tools::GetListEnd(d), 3);
    EXPECT_TRUE(Tools::IsContains(std::vector<std::int32_t>{4, 5}, 5));
    EXPECT_FALSE(Tools::IsContains(std::vector<std::int32_t>{}, 5));
}

TEST(ArrayUtilsTest, RemoveAtAddRangeAndRefusals)
{
    using LumoFrameWork::Utilities::ArrayUtils;
    std::vector<char> abc{'a', 'b', 'c'};
    auto first = abc;
    ArrayUtils::RemoveAt(first, 0);
    EXPECT_EQ(first, (std::vector<char>{'b', 'c'}));
    auto last = abc;
    ArrayUtils::RemoveAt(last, 2);
    EXPECT_EQ(last, (std::vector<char>{'a', 'b'}));
    // Starting from a and b, removing a leaves b, then z is appended, and the range x, y follows.
    ArrayUtils::Remove(last, 'a');
    ArrayUtils::Add(last, 'z');
    ArrayUtils::AddRange(last, 2, std::vector<char>{'x', 'y'});
    EXPECT_EQ(last, (std::vector<char>{'b', 'z', 'x', 'y'}));
    // Removing a value that is not there is an error here, not a silent no-op.
    EXPECT_THROW(ArrayUtils::Remove(last, 'q'), std::out_of_range);
    EXPECT_THROW(ArrayUtils::AddRange(last, 1, std::vector<char>{'m', 'n'}), std::out_of_range);
    EXPECT_THROW(ArrayUtils::RemoveAt(last, 9), std::out_of_range);
    EXPECT_EQ(last, (std::vector<char>{'b', 'z', 'x', 'y'})) << "a refused call changes nothing";
}

TEST(ToolsPathsTest, PathConversions)
{
    // Everything before the Assets folder is cut, and backslashes become forward slashes.
    EXPECT_EQ(Tools::AbsoluteToRelativePath("C:\\Game\\Assets\\Res\\a.png"), "Assets/Res/a.png");
    LogCapture log;
    // Without an Assets folder there is no relative path to give, so the result is empty and an
    // error is logged.
    EXPECT_EQ(Tools::AbsoluteToRelativePath("/tmp/x"), "");
    EXPECT_EQ(log.ErrorCount(), 1u);
    // The base folder depends on where the test runs, so only the form is checked: absolute, with
    // the ".." step resolved.
    const std::string full = Tools::RelativeToAbsolutePath("content/../Jsons");
    EXPECT_EQ(full.front(), '/');
    EXPECT_NE(full.find("/Jsons"), std::string::npos);
    EXPECT_EQ(full.find(".."), std::string::npos);
}

} // namespace
