/*
 * Checks engine::Connection, the owner of one registration in a HandlerList. Connect returns it,
 * and the registration ends when it is destroyed, assigned over, disconnected or released; moving
 * it hands the registration on. The tests then take the list away, move or copy it, and end
 * connections or subscribers in the middle of a broadcast. Recorded events show which handlers
 * were really called.
 */
#include "engine/core/Action.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"

#include "support/EventRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

namespace
{

using testing_support::EventRecorder;

// A subscriber the engine can destroy while a list still holds its handler.
struct Subscriber : engine::Object
{
    // On uses this without a check, so it must be set before a broadcast can reach the subscriber.
    EventRecorder* rec = nullptr;
    std::string name;
    void On(int v) { rec->Record(name, v); }
};

TEST(ConnectionTest, DestroyingMovingAndDisconnectingEndTheRegistrationOnce)
{
    EventRecorder rec;
    engine::HandlerList<int> list;
    {
        engine::Connection scoped = list.Connect(rec.Recorder<int>("scoped"));
        list.Invoke(1);
    }
    list.Invoke(2); // the connection went out of scope

    engine::Connection first = list.Connect(rec.Recorder<int>("moved"));
    engine::Connection second = std::move(first);
    // Reading the moved-from object is intended: a move leaves it in the defined state of an empty
    // connection.
    EXPECT_FALSE(first.Connected()) << "a moved-from connection holds nothing";
    EXPECT_FALSE(first.Disconnect());
    EXPECT_TRUE(second.Connected());
    list.Invoke(3);

    engine::Connection replaced = list.Connect(rec.Recorder<int>("replaced"));
    replaced = std::move(second); // drops "replaced" unheard, takes over "moved"
    list.Invoke(4);
    // After this, 5 goes unheard and the list ends up empty. The result tells whether there was
    // still something to release.
    EXPECT_TRUE(replaced.Release());
    EXPECT_FALSE(replaced.Release()) << "a second release is harmless";
    EXPECT_FALSE(replaced.Connected());
    list.Invoke(5);
    // 2 is missing because the scoped connection had ended, and "replaced" never appears because
    // the assignment dropped it before 4 was sent.
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"scoped:1", "moved:3", "moved:4"}));
    EXPECT_TRUE(list.Empty());
}

TEST(ConnectionTest, AConnectionKnowsWhenItsEntryWasRemovedOrItsListIsGone)
{
    EventRecorder rec;
    Subscriber subscriber;
    subscriber.rec = &rec;
    engine::Connection connection;
    {
        auto list = std::make_unique<engine::HandlerList<int>>();
        connection = list->Connect({&subscriber, &Subscriber::On});
        engine::Connection removed = list->Connect({&subscriber, &Subscriber::On});
        // RemoveAll matches by equality and also takes entries made by Connect; both connections
        // must notice that theirs is gone.
        EXPECT_EQ(list->RemoveAll({&subscriber, &Subscriber::On}), 2u);
        EXPECT_FALSE(removed.Connected());
        EXPECT_FALSE(removed.Disconnect());
        // Connects again so that a live registration exists when the list is destroyed at the end
        // of this block.
        connection = list->Connect({&subscriber, &Subscriber::On});
        EXPECT_TRUE(connection.Connected());
    }
    EXPECT_FALSE(connection.Connected()) << "the list is gone";
    // The list no longer exists, so the connection has to know this by itself and must not reach
    // into it.
    EXPECT_FALSE(connection.Disconnect());
}

TEST(ConnectionTest, ConnectionsFollowAMovedListAndStayWithTheOriginalOfACopy)
{
    EventRecorder rec;
    engine::HandlerList<int> original;
    engine::Connection connection = original.Connect(rec.Recorder<int>("c"));
    // The copy gets the handler but no connection to it. Disconnecting later silences only the
    // moved list, so 1 is lost and 2 is heard.
    engine::HandlerList<int> copy = original;
    engine::HandlerList<int> moved = std::move(original);
    EXPECT_TRUE(connection.Connected());
    connection.Disconnect();
    moved.Invoke(1);
    copy.Invoke(2);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"c:2"}));
}

// Unlike a plain handler, which still runs when removed in the middle of a broadcast, a connected
// one is skipped as soon as its connection ends.
TEST(ConnectionTest, AConnectionDisconnectedDuringABroadcastIsNotCalledByIt)
{
    EventRecorder rec;
    engine::HandlerList<int> list;
    // Optional, so that the first handler can end the connection by destroying it; declared before
    // that handler because the lambda captures it by reference.
    std::optional<engine::Connection> later;
    engine::Connection first = list.Connect(
        [&](int v)
        {
            rec.Record("first", v);
            later.reset(); // its owner goes: a raw capture would dangle
        });
    later = list.Connect(rec.Recorder<int>("later"));
    list.Add(rec.Recorder<int>("plain"));
    list.Invoke(1);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"first:1", "plain:1"}));
    EXPECT_EQ(list.Count(), 2u);
}

TEST(ConnectionTest, ASubscriberDestroyedDuringABroadcastIsNotCalledAfter)
{
    // Both ways of registering an object-bound handler: by Add (removed by nobody) and by a
    // connection the subscriber owns.
    for (const bool connected : {false, true})
    {
        EventRecorder rec;
        engine::HandlerList<int> list;
        auto doomed = std::make_unique<Subscriber>();
        doomed->rec = &rec;
        doomed->name = "doomed";
        Subscriber survivor;
        survivor.rec = &rec;
        survivor.name = "survivor";
        engine::Connection connection;
        // Runs ahead of the doomed subscriber and frees it before its turn. In the second
        // broadcast the pointer is already empty and the reset does nothing.
        list.Add([&](int) { doomed.reset(); });
        if (connected)
            connection = list.Connect({doomed.get(), &Subscriber::On});
        else
            list.Add({doomed.get(), &Subscriber::On});
        list.Add({&survivor, &Subscriber::On});
        list.Invoke(1); // a call on the freed subscriber would show under the sanitizer
        list.Invoke(2);
        // The survivor stands behind the dead entry and hears both values, so the broadcast passes
        // over that entry and does not stop there.
        EXPECT_EQ(rec.Events(), (std::vector<std::string>{"survivor:1", "survivor:2"}))
            << "connected " << connected;
    }
}

} // namespace
