#include "engine/core/Signal.h"
#include "support/SignalTestPeer.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using namespace engine;

namespace
{

// Whether code outside the owner can raise or clear the event.
template <class S>
concept RaisableFromOutside = requires(S& signal)
{
    signal.Invoke(1);
};
template <class S>
concept ClearableFromOutside = requires(S& signal)
{
    signal.Clear();
};
template <class S>
concept ListReachableFromOutside = requires(S& signal)
{
    signal.Handlers();
};

class Owner
{
public:
    Signal<Owner, int> Changed;
    void Change(int value) { Changed.Invoke(value); }
    void Forget() { Changed.Clear(); }
};

// An interface whose implementations raise its event.
class Source : public SignalSource<Source>
{
public:
    virtual ~Source() = default;
    virtual void Fire(int value) = 0;
    Signal<Source, int> Fired;
};

class Implementation final : public Source
{
public:
    void Fire(int value) override { Raise(Fired, value); }
};

} // namespace

TEST(SignalTest, OnlyTheOwnerRaisesOrClearsAndSubscribersSeeTheSink)
{
    static_assert(!RaisableFromOutside<Signal<Owner, int>>);
    static_assert(!ClearableFromOutside<Signal<Owner, int>>);
    static_assert(!ListReachableFromOutside<Signal<Owner, int>>);
    static_assert(RaisableFromOutside<HandlerList<int>>, "the check itself sees a public Invoke");
    // A sink cannot be copied out of its event (a copy would carry the handlers away).
    static_assert(!std::is_copy_constructible_v<Sink<int>>);
    static_assert(std::is_copy_constructible_v<Signal<Owner, int>>);

    Owner owner;
    std::vector<int> heard;
    Sink<int>& sink = owner.Changed;
    sink.Add([&heard](int value) { heard.push_back(value); });
    Connection scoped = sink.Connect([&heard](int value) { heard.push_back(value * 10); });
    owner.Change(2);
    EXPECT_EQ(heard, (std::vector<int>{2, 20}));

    scoped.Disconnect();
    owner.Change(3);
    EXPECT_EQ(heard, (std::vector<int>{2, 20, 3}));

    owner.Forget();
    EXPECT_TRUE(sink.Empty());
    owner.Change(4);
    EXPECT_EQ(heard.size(), 3u);
}

TEST(SignalTest, ImplementationsRaiseTheirInterfacesEventsAndTestsRaiseThroughThePeer)
{
    Implementation implementation;
    Source& source = implementation;
    std::vector<int> heard;
    source.Fired.Add([&heard](int value) { heard.push_back(value); });
    source.Fire(5);
    SignalTestPeer::Raise(source.Fired, 6);
    EXPECT_EQ(heard, (std::vector<int>{5, 6}));

    SignalTestPeer::Clear(source.Fired);
    source.Fire(7);
    EXPECT_EQ(heard.size(), 2u);
}

// Removing and adding work on the entries in place while nothing shares them; a broadcast or a
// copied list must still see the entries as they were.
TEST(SignalTest, ChangesInPlaceNeverReachARunningBroadcastOrACopy)
{
    HandlerList<int> list;
    std::vector<std::string> calls;
    const Action<int> second = [&calls](int) { calls.push_back("second"); };
    bool added = false;
    list.Add(
        [&](int)
        {
            calls.push_back("first");
            // Removed and added during the broadcast: the snapshot still calls the removed one,
            // the new one waits for the next broadcast.
            if (added) return;
            list.Remove(second);
            list.Add([&calls](int) { calls.push_back("added"); });
            added = true;
        });
    list.Add(second);
    list.Add([&calls](int) { calls.push_back("third"); });

    list.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));

    calls.clear();
    list.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));

    // A copy shares the entries until either side changes them.
    HandlerList<int> copy = list;
    list.Add(second);
    EXPECT_EQ(list.Count(), 4u);
    EXPECT_EQ(copy.Count(), 3u);
    calls.clear();
    copy.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
    EXPECT_EQ(copy.RemoveAll(second), 0u);
    EXPECT_EQ(list.RemoveAll(second), 1u);
    EXPECT_EQ(copy.Count(), 3u);
}

TEST(SignalTest, RemovingEveryHandlerOneByOneKeepsTheRestInOrder)
{
    HandlerList<> list;
    std::vector<int> calls;
    std::vector<Connection> connections;
    for (int i = 0; i < 8; ++i)
        connections.push_back(list.Connect([&calls, i] { calls.push_back(i); }));
    for (int i = 0; i < 8; i += 2)
        connections[static_cast<std::size_t>(i)].Disconnect();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 5, 7}));
    connections.clear();
    EXPECT_TRUE(list.Empty());
}
