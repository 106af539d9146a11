/*
 * Tests the life of objects inside a GameWorld: creation, single-instance reuse, per-frame
 * ticking, the save list, injection and disposal. The small manager classes write what happens to
 * them into a shared EventRecorder, and the tests compare the recorded order with the expected
 * one. Create returns raw pointers to objects that the world keeps, so a pointer must not be used
 * after its object has been disposed. Injection needs CreateContext first, and a dependency has to
 * be installed before the object that asks for it is created.
 */
#include "core/save/INetHandler.h"
#include "core/states/GameStateManager.h"
#include "core/timer/Timer.h"
#include "core/world/GameWorld.h"

#include "support/EventRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using LumoFrameWork::GameWorld;
using testing_support::EventRecorder;

// The world constructs the managers itself and passes them nothing, so they reach the recorder
// through this pointer, which the fixture sets for each test.
EventRecorder* g_Rec = nullptr;

// A manager that records its lifecycle under its name.
template <int N> class Recorded : public LumoFrameWork::IDispose
{
public:
    void Dispose() override { g_Rec->Record("dispose", N); }
};

class SingleMgr : public Recorded<1>
{
public:
    static constexpr bool MarkedSingle = true;
};
class DerivedSingle : public SingleMgr // inherits the marker
{
};
class PlainMgr : public Recorded<2>
{
};

class Ticked : public LumoFrameWork::IUpdate,
               public LumoFrameWork::ILateUpdate,
               public LumoFrameWork::IFixedUpdate,
               public LumoFrameWork::IDispose
{
public:
    static constexpr bool MarkedUpdate = true;
    static constexpr bool MarkedLateUpdate = true;
    static constexpr bool MarkedFixedUpdate = true;
    void Update() override { g_Rec->Record("update", name); }
    void LateUpdate() override { g_Rec->Record("late", name); }
    void FixedUpdate() override { g_Rec->Record("fixed", name); }
    void Dispose() override { g_Rec->Record("dispose", name); }
    // Create takes no name, so a test sets it on the returned pointer before the first tick.
    std::string name;
};

class Awakened : public LumoFrameWork::IAwake, public LumoFrameWork::IStart, public Injection::IInjectable
{
public:
    // The member is filled through the injector, and Awake and Start then record whether it was
    // there: 1 for set, 0 for null.
    void InjectMembers(Injection::Injector& injector) override { injector.Member(m_Timer); }
    void Awake() override { g_Rec->Record("awake", m_Timer != nullptr); }
    void Start() override { g_Rec->Record("start", m_Timer != nullptr); }
    LumoFrameWork::Timer* m_Timer = nullptr;
};

class GameWorldTest : public ::testing::Test
{
protected:
    GameWorldTest() { g_Rec = &rec; }
    ~GameWorldTest() override { g_Rec = nullptr; }
    EventRecorder rec;
    GameWorld world;
};

TEST_F(GameWorldTest, SingleInstanceTypesAreMadeOnce)
{
    SingleMgr* a = world.Create<SingleMgr>();
    EXPECT_EQ(world.Create<SingleMgr>(), a);
    DerivedSingle* d = world.Create<DerivedSingle>();
    EXPECT_EQ(world.Create<DerivedSingle>(), d) << "a marker on the base counts";
    // The cast brings both pointers to one type. Making a DerivedSingle must not hand back the
    // existing SingleMgr, although it is derived from it.
    EXPECT_NE(static_cast<SingleMgr*>(d), a) << "the registry key is the exact type";
    PlainMgr* p1 = world.Create<PlainMgr>();
    PlainMgr* p2 = world.Create<PlainMgr>();
    EXPECT_NE(p1, p2);
    EXPECT_EQ(world.CountOf(typeid(PlainMgr)), 2u);
    // The four are a, d, p1 and p2. The repeated requests for single types added nothing.
    EXPECT_EQ(world.ObjectCount(), 4u);
    LumoFrameWork::Timer* timer = world.Create<LumoFrameWork::Timer>();
    EXPECT_EQ(world.Create<LumoFrameWork::Timer>(), timer);
}

// A persisted manager without the single-instance marker.
class PlainPersisted : public LumoFrameWork::INetHandler
{
public:
    void InitNetData(engine::Action<> callBack) override
    {
        if (callBack) callBack();
    }
    void SaveNetData() override { ++saves; }
    int saves = 0;
};

// Adds only the marker, so the difference in the save list below comes from single-instance reuse
// and not from the handler's behaviour.
class SinglePersisted : public PlainPersisted
{
public:
    static constexpr bool MarkedSingle = true;
};

TEST_F(GameWorldTest, PlainPersistedTypeMadeTwiceJoinsTheSaveListTwice)
{
    PlainPersisted* first = world.Create<PlainPersisted>();
    PlainPersisted* second = world.Create<PlainPersisted>();
    ASSERT_NE(first, second);
    EXPECT_EQ(world.CountOf(typeid(PlainPersisted)), 2u);
    // The list is per object, not per type, and keeps creation order.
    EXPECT_EQ(world.INetHandlers(), (std::vector<LumoFrameWork::INetHandler*>{first, second}));

    SinglePersisted* single = world.Create<SinglePersisted>();
    EXPECT_EQ(world.Create<SinglePersisted>(), single);
    EXPECT_EQ(world.INetHandlers(), (std::vector<LumoFrameWork::INetHandler*>{first, second, single}))
        << "a single-instance manager is listed once";

    for (LumoFrameWork::INetHandler* handler : world.INetHandlers())
        handler->SaveNetData();
    EXPECT_EQ(first->saves, 1);
    EXPECT_EQ(second->saves, 1);

    world.Dispose(first);
    EXPECT_EQ(world.INetHandlers(), (std::vector<LumoFrameWork::INetHandler*>{second, single}))
        << "a disposed manager leaves the save list";
    // Without an argument Dispose takes down the whole world, and the save list must not keep
    // pointers to the objects that are gone.
    world.Dispose();
    EXPECT_TRUE(world.INetHandlers().empty());
}

TEST_F(GameWorldTest, DisposalRunsInReverseCreationOrder)
{
    world.Create<SingleMgr>();
    world.Create<PlainMgr>();
    world.Create<Ticked>()->name = "t";
    world.Dispose();
    // Created as 1, 2, t and so disposed as t, 2, 1: a later manager may still use an earlier one
    // while it shuts down.
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"dispose:t", "dispose:2", "dispose:1"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
    rec.Clear();
    world.Update();
    EXPECT_TRUE(rec.Events().empty()) << "nothing is ticked after disposal";
}

TEST_F(GameWorldTest, DisposeOfOneObject)
{
    // This object lives on the stack. The world must neither call its Dispose nor take ownership
    // of it.
    PlainMgr foreign;
    PlainMgr* mine = world.Create<PlainMgr>();
    world.Dispose(&foreign);
    EXPECT_TRUE(rec.Events().empty()) << "an object the world did not make is left alone";
    EXPECT_EQ(world.ObjectCount(), 1u);

    Ticked* t = world.Create<Ticked>();
    t->name = "t";
    // Objects may be disposed singly in any order the caller likes. Here it is creation order, the
    // opposite of what the whole world does.
    world.Dispose(mine);
    world.Dispose(t);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"dispose:2", "dispose:t"}));
    rec.Clear();
    world.Update();
    EXPECT_TRUE(rec.Events().empty()) << "a disposed object leaves the per-frame lists";
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(GameWorldTest, TicksListsInCreationOrderThenTheState)
{
    world.Create<Ticked>()->name = "a";
    world.Create<Ticked>()->name = "b";
    world.Update();
    world.LateUpdate();
    world.FixedUpdate();
    // Each kind of tick goes through its whole list before the next kind begins, since they are
    // separate calls.
    EXPECT_EQ(rec.Events(),
              (std::vector<std::string>{"update:a", "update:b", "late:a", "late:b", "fixed:a", "fixed:b"}));
}

// An object that disposes another during the pass, and one made during the pass.
class Disposer : public LumoFrameWork::IUpdate
{
public:
    static constexpr bool MarkedUpdate = true;
    void Update() override
    {
        g_Rec->Record("disposer");
        // The victim was created after this object, so it stands later in the list that is being
        // walked at this moment.
        if (victim != nullptr) world->Dispose(victim);
        // The pointer is dropped at once, because the next pass must not dispose the same object
        // again.
        victim = nullptr;
        world->Create<Ticked>()->name = "late-made";
    }
    GameWorld* world = nullptr;
    Ticked* victim = nullptr;
};

TEST_F(GameWorldTest, ChangesDuringATickAreSafe)
{
    Disposer* d = world.Create<Disposer>();
    Ticked* victim = world.Create<Ticked>();
    victim->name = "victim";
    d->world = &world;
    d->victim = victim;
    world.Update();
    // The victim is disposed before its turn and gets no update, and the object made during the
    // pass gets none either.
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"disposer", "dispose:victim"}));
    rec.Clear();
    world.Update();
    // The second pass makes another object with the same name, yet the count is 1, because only
    // the one from the first pass is ticked.
    EXPECT_EQ(rec.Count("update:late-made"), 1u) << "made during a pass, ticked from the next";
}

TEST_F(GameWorldTest, AwakeAndStartAreInstalledAndInjected)
{
    testing_support::LogCapture log;
    world.Create<Awakened>();
    // Without a context the object is still created, but both installation steps fail, one error
    // each.
    EXPECT_EQ(log.ErrorCount(), 2u) << "no context yet: logged at awake and at start, not installed";
    rec.Clear();

    world.CreateContext();
    LumoFrameWork::Timer* timer = world.Create<LumoFrameWork::Timer>();
    // Awakened asks for a Timer, so this one has to be in the context before the next Create.
    world.Context()->Install(timer);
    Awakened* a = world.Create<Awakened>();
    // Injection, Awake and Start all happen inside Create and in that order, so the timer is
    // already set when Awake runs.
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"awake:1", "start:1"}));
    // The first Awakened was refused, so the context holds the second one.
    EXPECT_EQ(world.Context()->Get<Awakened>(), a);
    EXPECT_EQ(world.Context()->Get<Injection::Injector>(), world.Injector());
}

class CountingState : public LumoFrameWork::GameState
{
public:
    void Exit() override {}
    void Update() override { g_Rec->Record("state"); }
    void Execute() override {}
};

TEST_F(GameWorldTest, StateMachineIsTickedAfterTheList)
{
    world.CreateContext();
    world.Create<Ticked>()->name = "a";
    auto* machine = world.Create<LumoFrameWork::GameStateManager>();
    world.InitInjectAndInstall(machine);
    // The test hands the machine to the world by this field, and the world's Update then drives
    // the current state after its own list.
    world.m_GameStateManager = machine;
    machine->SwitchToState<CountingState>();
    world.Update();
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"update:a", "state"}));
}

} // namespace
