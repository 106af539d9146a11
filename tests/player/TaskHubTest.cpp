/*
 * Drives the player record's task channels, where handlers are registered under a TaskType and
 * called with an int when that type is dispatched. Most tests use a Listener that appends to a log
 * shared by several listeners, so one comparison checks who ran, how often and in which order. The
 * last test starts from the global ad event and watches the player's own listener raise the task
 * event.
 */
#include "PlayerFixture.h"

#include <string>
#include <vector>

namespace player_test
{
namespace
{

using TaskType = GameEnum::TaskType;

// Records what reached it, in order.
struct Listener
{
    // Borrowed from the test and dereferenced without a check, so it must be set before OnTask()
    // runs. It comes before name because the tests fill the struct by position.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnTask(int value) { log->push_back(name + ":" + std::to_string(value)); }
};

class TaskHubTest : public PlayerFixture
{
};

TEST_F(TaskHubTest, EveryTaskTypeRowHasAChannelAndNothingElse)
{
    EXPECT_TRUE(User().HasTaskChannel(TaskType::None));
    EXPECT_TRUE(User().HasTaskChannel(TaskType::FinishSign1027));
    EXPECT_FALSE(User().HasTaskChannel(static_cast<TaskType>(999)));

    std::vector<std::string> log;
    Listener listener{&log, "a"};
    // A value with no channel: registering must not create one, and dispatching and unregistering
    // must pass without effect.
    const auto missing = static_cast<TaskType>(2000);
    User().RegisterTaskEvent(missing, engine::Action<int>(&listener, &Listener::OnTask));
    User().DispatchTaskEvent(missing, 5);
    User().UnRegisterTaskEvent(missing, engine::Action<int>(&listener, &Listener::OnTask));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(User().HasTaskChannel(missing));
}

TEST_F(TaskHubTest, HandlersRunInRegistrationOrderAndLeaveOneAtATime)
{
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    const engine::Action<int> handlerA(&a, &Listener::OnTask);
    User().RegisterTaskEvent(TaskType::KillMonster1001, handlerA);
    User().RegisterTaskEvent(TaskType::KillMonster1001, engine::Action<int>(&b, &Listener::OnTask));
    // The same action a second time is kept as a second registration, not merged with the first.
    User().RegisterTaskEvent(TaskType::KillMonster1001, handlerA);

    User().DispatchTaskEvent(TaskType::KillMonster1001, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));

    // An action made anew from the same object and method removes one registration.
    log.clear();
    User().UnRegisterTaskEvent(TaskType::KillMonster1001, engine::Action<int>(&a, &Listener::OnTask));
    User().DispatchTaskEvent(TaskType::KillMonster1001, 2);
    // The order a, b shows that the later of the two registrations of a went; removing the earlier
    // one would have left b before a.
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));

    // Other channels are apart.
    log.clear();
    User().DispatchTaskEvent(TaskType::FinishLevel1020, 3);
    EXPECT_TRUE(log.empty());
}

TEST_F(TaskHubTest, AHandlerLeavingDuringADispatchIsStillCalledByIt)
{
    std::vector<std::string> log;
    Listener b{&log, "b"};
    const engine::Action<int> handlerB(&b, &Listener::OnTask);
    User().RegisterTaskEvent(TaskType::FinishDailyTaskCount1025,
                             [this, &log, handlerB](int value)
                             {
                                 log.push_back("first:" + std::to_string(value));
                                 // Removes b while the dispatch that is about to reach it is still
                                 // running. In the second dispatch the same call finds nothing
                                 // left to remove.
                                 User().UnRegisterTaskEvent(TaskType::FinishDailyTaskCount1025, handlerB);
                             });
    User().RegisterTaskEvent(TaskType::FinishDailyTaskCount1025, handlerB);

    User().DispatchTaskEvent(TaskType::FinishDailyTaskCount1025, 1);
    User().DispatchTaskEvent(TaskType::FinishDailyTaskCount1025, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "b:1", "first:1"}));
}

TEST_F(TaskHubTest, AWatchedAdDispatchesItsTaskEventBeforeCounting)
{
    std::vector<std::int32_t> countsSeen;
    User().RegisterTaskEvent(TaskType::ViewAdCount1024,
                             [this, &countsSeen](int value)
                             {
                                 EXPECT_EQ(value, 1);
                                 // Reads the count from inside the handler: 0 on the first ad and
                                 // 1 on the second mean it is raised only after the dispatch.
                                 countsSeen.push_back(User().TodayGameAdsCount());
                             });
    LumoFrameWork::EventManager::PlayAdSuccessEvent.BroadCastEvent();
    LumoFrameWork::EventManager::PlayAdSuccessEvent.BroadCastEvent();
    EXPECT_EQ(countsSeen, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(User().TodayGameAdsCount(), 2);
}

} // namespace
} // namespace player_test
