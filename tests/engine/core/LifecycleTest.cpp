/*
 * Pins down when the engine calls each component callback. Probes write their callbacks into one
 * recorder, the app runs whole frames, and the tests compare the trace or count single events in
 * it. Awake and OnEnable come at once when a component becomes active, or when the outermost
 * BuildScope closes; Start waits for a frame and comes before the first Update. The rest covers
 * what interrupts this order: inactive objects, disabled components, exceptions and sleeping
 * subtrees. Many tests clear the recorder first, so that a trace holds only the frames of
 * interest.
 */
#include "LifecycleProbe.h"

#include "engine/core/BuildScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "support/EventRecorder.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using engine::GameObject;
using engine_tests::LifecycleProbe;
using Events = std::vector<std::string>;

class LifecycleTest : public ::testing::Test
{
protected:
    // Declared first so it outlives the objects that record into it.
    testing_support::EventRecorder events;
    testing_support::HeadlessApp app;
};

TEST_F(LifecycleTest, TreeMadeInOneCallAwakesEverythingBeforeAnyStart)
{
    bool childAwakeWhenRootStarted = false;
    {
        // Holds back every Awake until the closing brace, so the hook on A can still be set up and
        // can refer to the child made after it.
        engine::BuildScope scope;
        GameObject* root = GameObject::Create("Root");
        auto* a = root->AddComponent<LifecycleProbe>(events, "A");
        GameObject* child = GameObject::Create("Child", root);
        auto* b = child->AddComponent<LifecycleProbe>(events, "B");
        GameObject* grandChild = GameObject::Create("Grand", child);
        grandChild->AddComponent<LifecycleProbe>(events, "C");
        // Runs in the first frame and not here. It asks whether the child is awake at the moment
        // the parent starts, which the event list alone would show only indirectly.
        a->onStart = [b, &childAwakeWhenRootStarted](LifecycleProbe&)
        { childAwakeWhenRootStarted = b->IsAwakened(); };
        EXPECT_TRUE(events.Events().empty()) << "nothing wakes while the scope is open";
    }
    // Each component is enabled right after its own Awake, parents before children; there is no
    // separate pass for enabling.
    EXPECT_EQ(events.Events(), (Events{"awake:A", "enable:A", "awake:B", "enable:B", "awake:C", "enable:C"}));

    events.Clear();
    app.RunFrames(1);
    // Within a frame the phases do not mix: all starts, then all updates, then all late updates.
    // The first frame has no fixed update.
    EXPECT_EQ(events.Events(), (Events{"start:A", "start:B", "start:C", "update:A", "update:B", "update:C",
                                       "late:A", "late:B", "late:C"}));
    EXPECT_TRUE(childAwakeWhenRootStarted);
}

TEST_F(LifecycleTest, NestedScopesWaitForTheOutermostAndInactiveNodesStayAsleep)
{
    GameObject* hidden = nullptr;
    {
        engine::BuildScope outer;
        GameObject* root = GameObject::Create("Root");
        root->AddComponent<LifecycleProbe>(events, "A");
        {
            engine::BuildScope inner;
            hidden = GameObject::Create("Hidden", root);
            // Switched off before the scope closes, so H is passed over when the others wake.
            hidden->SetActive(false);
            hidden->AddComponent<LifecycleProbe>(events, "H");
            GameObject::Create("Shown", root)->AddComponent<LifecycleProbe>(events, "S");
        }
        EXPECT_TRUE(events.Events().empty()) << "an inner scope does not wake anything";
    }
    EXPECT_EQ(events.Events(), (Events{"awake:A", "enable:A", "awake:S", "enable:S"}));
    // The missed Awake is made up for now, outside any scope, and ends with the enable.
    hidden->SetActive(true);
    EXPECT_EQ(events.Events().back(), "enable:H");
}

TEST_F(LifecycleTest, WithoutScopeAddComponentAwakesAtOnceAndStartsOnTheNextFrame)
{
    GameObject* object = GameObject::Create("Solo");
    object->AddComponent<LifecycleProbe>(events, "A");
    EXPECT_EQ(events.Events(), (Events{"awake:A", "enable:A"}));
    app.RunFrames(2);
    // The first frame has Start but no fixed update. From the second frame on, the fixed update
    // comes before Update.
    EXPECT_EQ(events.Events(), (Events{"awake:A", "enable:A", "start:A", "update:A", "late:A", "fixed:A",
                                       "update:A", "late:A"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate)
{
    GameObject* object = GameObject::Create("Host");
    auto* a = object->AddComponent<LifecycleProbe>(events, "A");
    app.RunFrames(1);
    a->onUpdate = [this](LifecycleProbe& self)
    {
        // Without this a new B would be added in each frame. Clearing the hook while it runs works
        // because the probe calls a copy of it.
        self.onUpdate = nullptr;
        self.GetGameObject()->AddComponent<LifecycleProbe>(events, "B");
    };
    events.Clear();
    app.RunFrames(2);
    // In the frame that adds it, B only awakes and is enabled: no Start, no Update and no
    // LateUpdate. In the next frame the fixed update passes before B has started, so B gets none,
    // and then its Start comes ahead of all updates.
    EXPECT_EQ(events.Events(), (Events{"fixed:A", "update:A", "awake:B", "enable:B", "late:A", "fixed:A",
                                       "start:B", "update:A", "update:B", "late:A", "late:B"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenFirstActiveInHierarchy)
{
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", parent);
    child->AddComponent<LifecycleProbe>(events, "A");
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The frames show that the component is not merely late: without an active parent nothing
    // reaches it.
    app.RunFrames(2);
    EXPECT_TRUE(events.Events().empty());

    parent->SetActive(true);
    EXPECT_EQ(events.Events(), (Events{"awake:A", "enable:A"}));
    // A second round of off and on gives disable and enable but no further Awake.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(events.Events(), (Events{"awake:A", "enable:A", "disable:A", "enable:A"}));
    events.Clear();
    app.RunFrames(1);
    // No "fixed:A" here, since A had not started yet when the fixed update of this frame went by.
    EXPECT_EQ(events.Events(), (Events{"start:A", "update:A", "late:A"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStartOrUpdateUntilEnabled)
{
    GameObject* object = GameObject::Create("Host");
    // Inactive while the component is added, so that SetEnabled(false) comes before Awake. On an
    // active object AddComponent would already have enabled it.
    object->SetActive(false);
    auto* a = object->AddComponent<LifecycleProbe>(events, "A");
    a->SetEnabled(false);
    object->SetActive(true);
    // Awake depends on the object alone, while OnEnable needs the component's own flag too.
    EXPECT_EQ(events.Events(), (Events{"awake:A"}));
    app.RunFrames(2);
    EXPECT_EQ(events.Events(), (Events{"awake:A"}));
    EXPECT_FALSE(a->IsActiveAndEnabled());

    a->SetEnabled(true);
    app.RunFrames(1);
    EXPECT_EQ(events.Events(), (Events{"awake:A", "enable:A", "start:A", "update:A", "late:A"}));
}

TEST_F(LifecycleTest, StartRunsOnceAcrossDisableAndEnable)
{
    GameObject* object = GameObject::Create("Host");
    auto* a = object->AddComponent<LifecycleProbe>(events, "A");
    app.RunFrames(1);
    // Both calls fall between two frames, yet each is reported at once. With the enable from
    // AddComponent this makes two enables and one disable.
    a->SetEnabled(false);
    a->SetEnabled(true);
    app.RunFrames(1);
    EXPECT_EQ(events.Count("start:A"), 1u);
    EXPECT_EQ(events.Count("enable:A"), 2u);
    EXPECT_EQ(events.Count("disable:A"), 1u);
}

TEST_F(LifecycleTest, ComponentDisabledBeforeItsStartStartsOnlyAfterItIsEnabledAgain)
{
    GameObject* object = GameObject::Create("Host");
    auto* a = object->AddComponent<LifecycleProbe>(events, "A");
    // Awake and OnEnable have already run, and only Start is still due. It must stay due while the
    // component is disabled, neither run nor lost.
    a->SetEnabled(false);
    app.RunFrames(1);
    EXPECT_EQ(events.Count("start:A"), 0u);
    a->SetEnabled(true);
    app.RunFrames(1);
    EXPECT_EQ(events.Count("start:A"), 1u);
    EXPECT_EQ(events.Count("update:A"), 1u);
}

TEST_F(LifecycleTest, AwakeThatDeactivatesItsObjectGetsNoEnable)
{
    GameObject* object = GameObject::Create("Host");
    object->SetActive(false);
    auto* a = object->AddComponent<LifecycleProbe>(events, "A");
    // Switches the object off in the middle of its own activation, so the engine has to look at
    // the state again after Awake. Since OnEnable never ran, no OnDisable may follow either.
    a->onAwake = [](LifecycleProbe& self) { self.GetGameObject()->SetActive(false); };
    object->SetActive(true);
    EXPECT_EQ(events.Events(), (Events{"awake:A"}));
    EXPECT_FALSE(object->ActiveSelf());
}

struct TicksInBase : engine::Component
{
    // Must be set before the first frame, because Update writes through it without a check.
    // AddComponent does not call Update, so setting it right afterwards is early enough.
    int* updates = nullptr;
    void Update() override { ++*updates; }
};

// Declares no Update of its own; the override sits one class higher.
struct TicksThroughBase : TicksInBase
{
};

// The override is private here, but a virtual call through the base class still reaches it.
class HiddenTick : public engine::Component
{
public:
    int updates = 0;

private:
    void Update() override { ++updates; }
};

// Has Start but no Update, so a component without updates is shown to start all the same.
struct NoTicks : engine::Component
{
    int starts = 0;
    void Start() override { ++starts; }
};

// Covers overrides that a look at the component's own type could miss, an inherited one and a
// private one. Three frames give 3 updates each, while Start runs once.
TEST_F(LifecycleTest, UpdateOverriddenInABaseClassOrPrivatelyStillTicks)
{
    int updates = 0;
    GameObject* object = GameObject::Create("Host");
    object->AddComponent<TicksThroughBase>()->updates = &updates;
    auto* hidden = object->AddComponent<HiddenTick>();
    auto* idle = object->AddComponent<NoTicks>();
    app.RunFrames(3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(hidden->updates, 3);
    EXPECT_EQ(idle->starts, 1);
}

struct ThrowsInUpdate : engine::Component
{
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedWithObjectAndPhaseAndTheFrameGoesOn)
{
    testing_support::LogCapture log;
    GameObject* bad = GameObject::Create("Bad");
    // Created before the good object, so its exception comes first in the frame and could stop
    // what follows.
    bad->AddComponent<ThrowsInUpdate>();
    GameObject* good = GameObject::Create("Good");
    good->AddComponent<LifecycleProbe>(events, "G");
    app.RunFrames(2);
    EXPECT_EQ(events.Count("update:G"), 2u);
    EXPECT_EQ(events.Count("late:G"), 2u);
    // One error for each frame: a component that throws is neither disabled nor skipped the next
    // time.
    ASSERT_EQ(log.ErrorCount(), 2u);
    EXPECT_TRUE(log.HasError("Update threw on Bad.")) << log.Errors()[0];
    EXPECT_TRUE(log.HasError("boom"));
}

TEST_F(LifecycleTest, ExceptionInAwakeIsLoggedAndTheComponentStillEnables)
{
    testing_support::LogCapture log;
    GameObject* object = GameObject::Create("Host");
    // The object must be inactive here, or Awake would run inside AddComponent before the hook is
    // set.
    object->SetActive(false);
    auto* a = object->AddComponent<LifecycleProbe>(events, "A");
    a->onAwake = [](LifecycleProbe&) { throw std::runtime_error("bad awake"); };
    object->SetActive(true);
    EXPECT_TRUE(log.HasError("Awake threw on Host."));
    // "awake:A" is present because the probe records before it runs the hook that throws.
    EXPECT_EQ(events.Events(), (Events{"awake:A", "enable:A"}));
}

// An asleep subtree gets no frame updates of any kind, stays active and enabled, takes in
// what is added to it, and goes on when it wakes; what lies outside it runs throughout.
TEST_F(LifecycleTest, AnAsleepSubtreeGetsNoFrameUpdatesUntilItWakes)
{
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<LifecycleProbe>(events, "Root");
    GameObject* screen = GameObject::Create("Screen", root);
    screen->AddComponent<LifecycleProbe>(events, "Screen");
    GameObject* list = GameObject::Create("List", screen);
    list->AddComponent<LifecycleProbe>(events, "List");
    // Lets the three probes start first, so the silence below comes from sleep and not from a
    // Start still due.
    app.RunFrames(2);

    screen->SetAsleep(true);
    EXPECT_TRUE(list->AsleepInHierarchy());
    EXPECT_FALSE(root->AsleepInHierarchy());
    // Made below an object that already sleeps, so it has to take over the sleep from its
    // ancestors.
    GameObject* added = GameObject::Create("Added", list);
    added->AddComponent<LifecycleProbe>(events, "Added");
    // Drops what was recorded before and while Added was made; only the ten frames count.
    events.Clear();
    app.RunFrames(10);
    for (const char* label : {"Screen", "List", "Added"})
        for (const char* phase : {"update:", "late:", "fixed:"})
            EXPECT_EQ(events.Count(std::string(phase) + label), 0u) << phase << label;
    EXPECT_EQ(events.Count("update:Root"), 10u);
    // Sleep only stops the frame callbacks. It must not fire OnDisable, or components would let go
    // of things they still need.
    EXPECT_EQ(events.Count("disable:Screen"), 0u) << "asleep is not inactive";
    EXPECT_TRUE(list->ActiveInHierarchy());

    screen->SetAsleep(false);
    events.Clear();
    app.RunFrames(2);
    for (const char* label : {"Screen", "List", "Added"})
    {
        // Exactly 2 updates in 2 frames: waking takes effect in the very next frame, and the ten
        // frames missed are not made up for.
        EXPECT_EQ(events.Count(std::string("update:") + label), 2u) << label;
        EXPECT_EQ(events.Count(std::string("late:") + label), 2u) << label;
    }
}

// An object moved out of an asleep tree wakes; one moved in falls asleep.
TEST_F(LifecycleTest, ReparentingCarriesSleepWithTheParent)
{
    GameObject* asleep = GameObject::Create("Asleep");
    GameObject* awake = GameObject::Create("Awake");
    GameObject* mover = GameObject::Create("Mover", asleep);
    mover->AddComponent<LifecycleProbe>(events, "Mover");
    // Set on the parent after the child exists, so the sleep has to reach objects already below
    // it.
    asleep->SetAsleep(true);
    app.RunFrames(1);
    EXPECT_EQ(events.Count("update:Mover"), 0u);

    // Mover has no sleep of its own, so leaving the parent is enough to wake it.
    mover->GetTransform()->SetParent(awake->GetTransform());
    EXPECT_FALSE(mover->AsleepInHierarchy());
    app.RunFrames(1);
    EXPECT_EQ(events.Count("update:Mover"), 1u);

    mover->GetTransform()->SetParent(asleep->GetTransform());
    EXPECT_TRUE(mover->AsleepInHierarchy());
    app.RunFrames(1);
    // The count is over the whole test: still the 1 from the frame spent under Awake.
    EXPECT_EQ(events.Count("update:Mover"), 1u);
}

} // namespace
