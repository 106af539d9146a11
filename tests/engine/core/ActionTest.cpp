#include "engine/core/Action.h"

#include "support/EventRecorder.h"

#include <gtest/gtest.h>

namespace
{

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
    A l1(lambda), l2(lambda);
    EXPECT_NE(l1, l2) << "two lambdas made apart are different handlers";
    A copy = l1;
    EXPECT_EQ(copy, l1);
    EXPECT_EQ(A(), A(nullptr));
    EXPECT_NE(A(), l1);
}

TEST(ActionTest, SnapshotDispatchLetsARemovedHandlerRunOnce)
{
    testing_support::EventRecorder rec;
    Listener listener{&rec};
    engine::HandlerList<int> list;
    engine::Action<int> second(&listener, &Listener::OnB);
    list.Add([&](int v) {
        rec.Record("first", v);
        list.Remove(engine::Action<int>(&listener, &Listener::OnB)); // equal, made anew
        list.Add([&](int w) { rec.Record("late", w); });
    });
    list.Add(second);
    list.Invoke(1);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"first:1", "B:1"}));
    rec.Clear();
    list.Invoke(2);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"first:2", "late:2"}));
}

TEST(ActionTest, RemoveTakesTheLastEqualRegistrationAndTokensAreExact)
{
    testing_support::EventRecorder rec;
    Listener listener{&rec};
    engine::HandlerList<int> list;
    list.Add({&listener, &Listener::OnA});
    const auto token = list.Add([&](int v) { rec.Record("L", v); });
    list.Add({&listener, &Listener::OnA});
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_TRUE(list.Remove({&listener, &Listener::OnA}));
    EXPECT_TRUE(list.RemoveToken(token));
    EXPECT_FALSE(list.RemoveToken(token));
    list.Invoke(7);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"A:7"}));
}

} // namespace
