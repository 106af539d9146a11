/*
 * Checks the event bus: the order of handlers, changes made during a broadcast, exceptions, and
 * what happens when an event or a subscriber goes away first. A broadcast calls the handlers
 * present when it began, so subscriptions and releases made by a handler count from the next one.
 * A handler bound to an engine object that has since been destroyed is skipped. Subscribe returns
 * a handle to release by hand, while Connect returns a connection that unsubscribes when it is
 * destroyed.
 */
#include "core/events/EventManager.h"
#include "core/events/FEvent.h"
#include "core/events/UIFEventAutoRelease.h"

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"

#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/core/BuildScope.h"

#include "support/EventRecorder.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace
{

using LumoFrameWork::FEvent;
using LumoFrameWork::FEventRegister;
using testing_support::EventRecorder;

// A plain struct bound by raw pointer, so it has to outlive the broadcasts that reach it. The
// tests declare it as a local beside the event.
struct Listener
{
    EventRecorder* rec = nullptr;
    std::string name;
    void On(int v) { rec->Record(name, v); }
};

TEST(EventBusTest, BroadcastsInSubscriptionOrder)
{
    FEvent<int> event;
    event.BroadCastEvent(1); // nobody listens: nothing happens
    EventRecorder rec;
    Listener a{&rec, "A"}, b{&rec, "B"}, c{&rec, "C"};
    event.Subscribe({&a, &Listener::On});
    event.Subscribe({&b, &Listener::On});
    // AddEventHandler appends to the same list as Subscribe, so C is called third.
    event.AddEventHandler({&c, &Listener::On});
    event.BroadCastEvent(2);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"A:2", "B:2", "C:2"}));
}

TEST(EventBusTest, ReleaseDuringABroadcastTakesEffectAfterIt)
{
    FEvent<int> event;
    EventRecorder rec;
    Listener b{&rec, "B"};
    // Declared before the first handler, which captures it by reference to release a subscription
    // made after its own. It has to be filled before the broadcast starts.
    std::shared_ptr<LumoFrameWork::IRelease> releaseB;
    event.Subscribe(
        [&](int v)
        {
            rec.Record("A", v);
            releaseB->Release();
            // B is released before its turn and still gets 1, while this new handler misses 1 and
            // first hears 2.
            event.Subscribe([&](int w) { rec.Record("late", w); });
        });
    releaseB = event.Subscribe({&b, &Listener::On});
    event.BroadCastEvent(1);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"A:1", "B:1"}));
    rec.Clear();
    releaseB->Release(); // releasing twice is harmless
    // Removing a handler that was never added leaves the others in place.
    event.RemoveEventHandler([](int) {});
    event.BroadCastEvent(2);
    EXPECT_EQ(rec.Events()[0], "A:2");
    EXPECT_EQ(rec.Count("B:2"), 0u);
    // One and not two: during the second broadcast A subscribes another such handler, which again
    // has to wait for the next one.
    EXPECT_EQ(rec.Count("late:2"), 1u);
}

TEST(EventBusTest, DoubleSubscriptionRunsTwiceAndOneReleaseRemovesBoth)
{
    FEvent<int> event;
    EventRecorder rec;
    Listener a{&rec, "A"};
    auto first = event.Subscribe({&a, &Listener::On});
    auto second = event.Subscribe({&a, &Listener::On});
    event.BroadCastEvent(1);
    EXPECT_EQ(rec.Count("A:1"), 2u);
    // Release removes by comparing handlers, not by handle. Both subscriptions hold the same
    // object and method, so they are equal and go together, and the first handle has nothing left
    // to release.
    second->Release();
    EXPECT_EQ(event.HandlerCount(), 0u);
    event.BroadCastEvent(2);
    EXPECT_EQ(rec.Count("A:2"), 0u);
}

TEST(EventBusTest, ThrowingHandlerStopsTheBroadcastAndReachesTheRaiser)
{
    FEvent<> event;
    EventRecorder rec;
    event.Subscribe([&] { rec.Record("A"); });
    event.Subscribe([&]() -> void { throw std::runtime_error("B failed"); });
    event.Subscribe([&] { rec.Record("C"); });
    // The bus does not catch for its handlers: the exception leaves BroadCastEvent itself, so C is
    // not reached and the caller has to deal with it.
    EXPECT_THROW(event.BroadCastEvent(), std::runtime_error);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"A"}));
}

// Raises an event on every world tick; the object ticked after it records that it ran.
struct Raiser : LumoFrameWork::IUpdate
{
    static constexpr bool MarkedUpdate = true;
    // The counter rises before the call, so the first tick broadcasts 1 and the second broadcasts
    // 2.
    void Update() override { event->BroadCastEvent(++ticks); }
    FEvent<int>* event = nullptr;
    int ticks = 0;
};
// Created after the Raiser and ticked after it, so a missing "after" shows that the exception
// ended the whole world tick and not just the broadcast.
struct AfterRaiser : LumoFrameWork::IUpdate
{
    static constexpr bool MarkedUpdate = true;
    void Update() override { rec->Record("after"); }
    EventRecorder* rec = nullptr;
};

TEST(EventBusTest, AThrowIsCaughtAndLoggedAtTheFrameBoundaryAndTheNextFrameGoesOn)
{
    testing_support::HeadlessApp app;
    FEvent<int> event;
    EventRecorder rec;
    event.Subscribe([&](int v) { rec.Record("A", v); });
    event.Subscribe(
        [&](int v) -> void
        {
            // Fails for the first tick only, so the second frame can show that the handlers and
            // the world still work.
            if (v == 1) throw std::runtime_error("handler B failed");
        });
    event.Subscribe([&](int v) { rec.Record("C", v); });
    Raiser* raiser = nullptr;
    LumoFrameWork::GameEntry::SetStartUp({[&](LumoFrameWork::GameWorld& world)
                                          {
                                              raiser = world.Create<Raiser>();
                                              raiser->event = &event;
                                              world.Create<AfterRaiser>()->rec = &rec;
                                          },
                                          [](LumoFrameWork::GameWorld&) {}});
    testing_support::LogCapture log;
    {
        engine::BuildScope scope;
        engine::GameObject::Create("GameEntry")->AddComponent<LumoFrameWork::GameEntry>()->FrameCount = 1;
    }
    app.RunFrames(2);
    // The start-up functions capture this test's locals by reference and are set through a static
    // call, so they are replaced before those locals go out of scope.
    LumoFrameWork::GameEntry::SetStartUp({});
    ASSERT_NE(raiser, nullptr);
    EXPECT_EQ(raiser->ticks, 2);
    // The throw ended the first broadcast and that world tick; the second frame ran whole.
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"A:1", "A:2", "C:2", "after"}));
    ASSERT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.HasError("handler B failed"));
    EXPECT_TRUE(log.HasError("GameEntry")) << log.Errors()[0];
}

TEST(EventBusTest, HandleOutlivingItsEventReleasesNothing)
{
    std::shared_ptr<LumoFrameWork::IRelease> release;
    {
        FEvent<std::string, int> event;
        release = event.Subscribe([](std::string, int) {});
    }
    // The event is already destroyed here, so the handle must notice that and do nothing. The test
    // passes if the call simply returns.
    release->Release();
    SUCCEED();
}

TEST(EventBusTest, ListenOnlyViewAndSubscriberDestroyingTheOwner)
{
    EventRecorder rec;
    auto owned = std::make_unique<FEvent<int>>();
    // The base type offers the subscribing side, so an owner can hand out this reference and keep
    // the broadcasting to itself.
    FEventRegister<int>& listenOnly = *owned;
    listenOnly.Subscribe(
        [&](int v)
        {
            rec.Record("first", v);
            owned.reset(); // the raiser's owner goes away mid-broadcast
        });
    listenOnly.Subscribe([&](int v) { rec.Record("second", v); });
    // Copied beforehand, because owned is null once the first handler has run. The second handler
    // is still called, so the broadcast must keep its handlers alive without the event.
    FEvent<int>* raw = owned.get();
    raw->BroadCastEvent(3);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"first:3", "second:3"}));
}

TEST(EventBusTest, GlobalEventsCarryTheirArguments)
{
    EventRecorder rec;
    auto tip =
        LumoFrameWork::EventManager::TipEvent.Subscribe([&](std::string text) { rec.Record("tip", text); });
    auto dot = LumoFrameWork::EventManager::RedPointChangeEvent.Subscribe([&](std::string key, int n)
                                                                          { rec.Record("dot", key, n); });
    auto gems = LumoFrameWork::EventManager::AddGemsEvent.Subscribe([&](int n, engine::Vector3 at, bool top)
                                                                    { rec.Record("gems", n, at.x, top); });
    LumoFrameWork::EventManager::TipEvent.BroadCastEvent("hello");
    LumoFrameWork::EventManager::RedPointChangeEvent.BroadCastEvent("Game.Sign", 2);
    LumoFrameWork::EventManager::AddGemsEvent.BroadCastEvent(5, engine::Vector3{1.5f, 0, 0}, true);
    // The global events live on after this test while the handlers refer to its local recorder, so
    // each subscription is released before the recorder goes.
    tip->Release();
    dot->Release();
    gems->Release();
    LumoFrameWork::EventManager::TipEvent.BroadCastEvent("gone");
    // The recorder joins the values with colons and writes true as 1, so the gems line reads 5,
    // then x = 1.5, then 1.
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"tip:hello", "dot:Game.Sign:2", "gems:5:1.5:1"}));
}

// A game component that ties its subscription to its own lifetime.
class DotBadge : public engine::Component
{
public:
    EventRecorder* rec = nullptr;
    void Listen(FEvent<int>& event) { m_Changed = event.Connect({this, &DotBadge::OnChanged}); }

private:
    void OnChanged(int v) { rec->Record("badge", v); }
    // Destroyed together with the component, which ends the subscription. Without it, the event
    // would keep a handler that points to a freed badge.
    engine::Connection m_Changed;
};

TEST(EventBusTest, AConnectionUnsubscribesWithItsOwnerAndASubscriberDestroyedMidBroadcastIsNotCalled)
{
    FEvent<int> event;
    EventRecorder rec;
    testing_support::HeadlessApp app;
    engine::GameObject* object = engine::GameObject::Create("Badge");
    auto* badge = object->AddComponent<DotBadge>();
    badge->rec = &rec;
    badge->Listen(event);
    EXPECT_EQ(event.HandlerCount(), 1u);
    event.BroadCastEvent(1);
    engine::GameObject::Destroy(object);
    // The destroyed object needs a frame to go away, and its component and connection go with it.
    app.RunFrames(1);
    EXPECT_EQ(event.HandlerCount(), 0u) << "the connection went with the component";

    // Freed by an earlier subscriber of the same broadcast (as a runtime reset would).
    struct ObjectListener : engine::Object
    {
        EventRecorder* rec = nullptr;
        void On(int v) { rec->Record("object", v); }
    };
    auto subscriber = std::make_unique<ObjectListener>();
    subscriber->rec = &rec;
    const engine::Connection first = event.Connect([&](int) { subscriber.reset(); });
    // This handler is bound to an engine::Object, so the event can tell that it is gone. The first
    // handler frees it before its turn comes, and the log shows no "object" entry.
    const engine::Connection second = event.Connect({subscriber.get(), &ObjectListener::On});
    event.BroadCastEvent(2);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"badge:1"}));
}

TEST(EventBusTest, AutoReleaseReleasesEveryHandleEachTime)
{
    FEvent<int> event;
    EventRecorder rec;
    testing_support::HeadlessApp app;
    auto& autoRelease =
        *engine::GameObject::Create("Panel")->AddComponent<LumoFrameWork::UIFEventAutoRelease>();
    autoRelease.AutoRelease(event.Subscribe([&](int v) { rec.Record("A", v); }));
    autoRelease.AutoRelease(event.Subscribe([&](int v) { rec.Record("B", v); }));
    autoRelease.AutoRelease(nullptr);
    event.BroadCastEvent(1);
    autoRelease.Disabled();
    event.BroadCastEvent(2);
    // The handles stay in the list after being released, so this second pass releases them again
    // without effect. The count is 2 after three calls, because the null handle was not stored.
    autoRelease.Disabled();
    EXPECT_EQ(autoRelease.Count(), 2u);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"A:1", "B:1"}));
}

} // namespace
