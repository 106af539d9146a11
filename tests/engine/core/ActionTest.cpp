/*
 * Checks when two engine::Action values are equal and how engine::HandlerList relies on that to
 * find and remove handlers. Actions on the same object and member, or on the same function, are
 * equal even when made separately, so a caller can remove a handler without having kept it; a
 * lambda needs a copy of its action. The broadcast tests change the list from inside a handler:
 * Invoke works through the handlers present when it began, and changes show from the next Invoke
 * on.
 */
#include "engine/core/Action.h"

#include "support/EventRecorder.h"

#include <gtest/gtest.h>

namespace
{

// The recorder may stay null where actions are only compared; calling a handler then would
// dereference null.
struct Listener
{
    testing_support::EventRecorder* recorder = nullptr;
    void OnA(int v) { recorder->Record("A", v); }
    void OnB(int v) { recorder->Record("B", v); }
};

TEST(ActionTest, MemberActionsMadeAnewCompareEqual)
{
    Listener one, two;
    using A = engine::Action<int>;
    EXPECT_EQ(A(&one, &Listener::OnA), A(&one, &Listener::OnA));
    EXPECT_NE(A(&one, &Listener::OnA), A(&one, &Listener::OnB));
    EXPECT_NE(A(&one, &Listener::OnA), A(&two, &Listener::OnA));
    auto lambda = [](int) {};
    // Both wrap the same lambda object and still differ. To remove a lambda later, keep the action
    // or a copy of it, as the copy below shows.
    A l1(lambda), l2(lambda);
    EXPECT_NE(l1, l2) << "two lambdas made apart are different handlers";
    A copy = l1;
    EXPECT_EQ(copy, l1);
    EXPECT_EQ(A(), A(nullptr));
    EXPECT_NE(A(), l1);
}

// The first handler removes the second and adds a third while the broadcast is running. B still
// runs for 1, and "late" is not heard until 2.
TEST(ActionTest, SnapshotDispatchLetsARemovedHandlerRunOnce)
{
    testing_support::EventRecorder rec;
    Listener listener{&rec};
    engine::HandlerList<int> list;
    engine::Action<int> second(&listener, &Listener::OnB);
    list.Add(
        [&](int v)
        {
            rec.Record("first", v);
            list.Remove(engine::Action<int>(&listener, &Listener::OnB)); // equal, made anew
            list.Add([&](int w) { rec.Record("late", w); });
        });
    list.Add(second);
    list.Invoke(1);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"first:1", "B:1"}));
    rec.Clear();
    list.Invoke(2);
    // During this pass the first handler adds one more "late", which again misses the running
    // broadcast, so "late:2" appears once.
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"first:2", "late:2"}));
}

// Starts from the order A, L, A. One A goes by equality and L through its connection, which leaves
// a single A to hear 7.
TEST(ActionTest, RemoveTakesTheLastEqualRegistrationAndConnectionsAreExact)
{
    testing_support::EventRecorder rec;
    Listener listener{&rec};
    engine::HandlerList<int> list;
    list.Add({&listener, &Listener::OnA});
    engine::Connection connection = list.Connect([&](int v) { rec.Record("L", v); });
    list.Add({&listener, &Listener::OnA});
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_TRUE(list.Remove({&listener, &Listener::OnA}));
    EXPECT_TRUE(connection.Disconnect());
    // The entry is already gone, so the second call reports false and changes nothing.
    EXPECT_FALSE(connection.Disconnect());
    list.Invoke(7);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"A:7"}));
}

} // namespace

namespace
{

// Free functions carry no state, so they count here. The value outlives a test, and a test that
// checks it must set it to 0 first.
int g_FreeCalls = 0;
void FreeHandler(int v)
{
    g_FreeCalls += v;
}
void OtherFreeHandler(int v)
{
    g_FreeCalls -= v;
}

// The address of a static member function is a plain function pointer, so it takes the same route
// as a free function.
struct Holder
{
    static void StaticHandler(int v) { g_FreeCalls += 10 * v; }
};

TEST(ActionTest, ActionsMadeFromTheSameFreeFunctionCompareEqual)
{
    using A = engine::Action<int>;
    Listener listener;
    const A free(&FreeHandler);
    struct Case
    {
        const char* what;
        A other;
        bool equal;
    };
    // A lambda that merely calls FreeHandler is unequal to it: what counts is the handler itself,
    // not its effect.
    const Case cases[] = {
        {"the same function, made anew", A(&FreeHandler), true},
        {"the same function, named without &", A(FreeHandler), true},
        {"another function", A(&OtherFreeHandler), false},
        {"a static member", A(&Holder::StaticHandler), false},
        {"a lambda calling it", A([](int v) { FreeHandler(v); }), false},
        {"a member function", A(&listener, &Listener::OnA), false},
        {"an empty action", A(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(free == c.other, c.equal) << c.what;
    EXPECT_EQ(A(&Holder::StaticHandler), A(&Holder::StaticHandler));
}

TEST(ActionTest, AFreeFunctionHandlerIsRemovedByAnActionMadeAnew)
{
    g_FreeCalls = 0;
    engine::HandlerList<int> list;
    list.Add(&FreeHandler);
    list.Add(&Holder::StaticHandler);
    EXPECT_TRUE(list.Contains(&FreeHandler));
    EXPECT_TRUE(list.Remove(&FreeHandler));
    EXPECT_TRUE(list.Remove(engine::Action<int>(&Holder::StaticHandler)));
    list.Invoke(1);
    // FreeHandler would have added 1 and StaticHandler 10, so 0 shows that neither ran.
    EXPECT_EQ(g_FreeCalls, 0);
    EXPECT_TRUE(list.Empty());
}

TEST(ActionTest, RemoveAllTakesEveryEqualRegistrationAndAddOnceAddsNoSecond)
{
    testing_support::EventRecorder rec;
    Listener listener{&rec};
    engine::HandlerList<int> list;
    const engine::Action<int> lambda([&](int v) { rec.Record("L", v); });
    EXPECT_TRUE(list.AddOnce({&listener, &Listener::OnA}));
    EXPECT_FALSE(list.AddOnce({&listener, &Listener::OnA})) << "an equal handler, made anew";
    list.Add({&listener, &Listener::OnA});
    list.Add(lambda);
    list.Add({&listener, &Listener::OnB});
    // This lambda is new and equals nothing in the list, so it is added; the kept action on the
    // next line is already listed and refused.
    EXPECT_TRUE(list.AddOnce([&](int v) { rec.Record("other lambda", v); }));
    EXPECT_FALSE(list.AddOnce(lambda));
    // Two OnA, the kept lambda, OnB and the other lambda; the two refused AddOnce calls left no
    // entry.
    EXPECT_EQ(list.Count(), 5u);
    EXPECT_EQ(list.RemoveAll({&listener, &Listener::OnA}), 2u);
    EXPECT_EQ(list.RemoveAll({&listener, &Listener::OnA}), 0u);
    list.Invoke(3);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"L:3", "B:3", "other lambda:3"}));
}

TEST(ActionTest, RemoveAllDuringABroadcastKeepsTheSnapshot)
{
    testing_support::EventRecorder rec;
    Listener listener{&rec};
    engine::HandlerList<int> list;
    // Runs before both OnA entries and removes them, yet the running broadcast still calls each
    // one. In the second broadcast it finds nothing left to remove.
    list.Add([&](int) { list.RemoveAll({&listener, &Listener::OnA}); });
    list.Add({&listener, &Listener::OnA});
    list.Add({&listener, &Listener::OnA});
    list.Invoke(1);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"A:1", "A:1"}))
        << "plain handlers removed mid-broadcast still run";
    rec.Clear();
    list.Invoke(2);
    EXPECT_TRUE(rec.Events().empty());
}

} // namespace
