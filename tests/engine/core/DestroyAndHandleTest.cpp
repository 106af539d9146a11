/*
 * Checks when objects and components really go after a destroy request, and what a Handle reports
 * before and after. The tests build objects, attach LifecycleProbe components that record each
 * callback with a tag, and run frames by hand through HeadlessApp. Destroy only marks its target:
 * the target stays reachable and takes part in the frame, then gets its disable and destroy
 * callbacks after the late updates. Handles follow the lifetime of the target, so they turn empty
 * at that point.
 */
#include "LifecycleProbe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "support/EventRecorder.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace
{

using engine::GameObject;
using engine::Handle;
using engine_tests::LifecycleProbe;
using Events = std::vector<std::string>;

class DestroyTest : public ::testing::Test
{
protected:
    // Declared first so it outlives the objects that record into it.
    testing_support::EventRecorder events;
    testing_support::HeadlessApp app;
};

TEST_F(DestroyTest, DestroyInsideUpdateTakesEffectAfterTheFrame)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* victim = GameObject::Create("Victim", root);
    // The killer sits on the root, which updates before its child, so the request is made while
    // the victim's own update is still to come.
    auto* killer = root->AddComponent<LifecycleProbe>(events, "K");
    victim->AddComponent<LifecycleProbe>(events, "V");
    // Uses up the first frame, and with it the start callbacks, so the frame under test records
    // only the regular ones.
    app.RunFrames(1);
    const Handle<GameObject> handle(victim);
    bool stillThereDuringFrame = false;
    killer->onUpdate = [&](LifecycleProbe& self)
    {
        self.onUpdate = nullptr;
        GameObject::Destroy(victim);
        GameObject::Destroy(victim); // a second request changes nothing
        // While the request is pending, lookup and handle still work; IsDestroying is the sign
        // that the object is on its way out.
        stillThereDuringFrame = root->Find("Victim") == victim && handle.IsAlive() && victim->IsDestroying();
    };
    events.Clear();
    app.RunFrames(1);

    EXPECT_TRUE(stillThereDuringFrame);
    // The victim still takes part in this frame; its end comes after the late update.
    EXPECT_EQ(events.Events(), (Events{"fixed:K", "fixed:V", "update:K", "update:V", "late:K", "late:V",
                                       "disable:V", "destroy:V"}));
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(root->Find("Victim"), nullptr);
    EXPECT_EQ(root->ChildCount(), 0u);
    // Only the root is left.
    EXPECT_EQ(engine::Runtime::ObjectCount(), 1u);
}

TEST_F(DestroyTest, DestroyingAParentDisablesTheWholeSubtreeBeforeDestroyingIt)
{
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<LifecycleProbe>(events, "R");
    GameObject* child = GameObject::Create("Child", root);
    child->AddComponent<LifecycleProbe>(events, "C");
    GameObject* sleeping = GameObject::Create("Sleeping", root);
    // Switched off before the probe is added, so the probe is never awakened and no "S" event
    // appears in the expected list.
    sleeping->SetActive(false);
    sleeping->AddComponent<LifecycleProbe>(events, "S"); // never awakened: no OnDestroy
    const Handle<GameObject> childHandle(child);
    events.Clear();
    // Requested before the first frame has run, and the objects still get their start, update and
    // late update in it.
    GameObject::Destroy(root);
    app.RunFrames(1);
    // Both disables come before the first destroy, so no object in the subtree is destroyed while
    // another is still enabled. Within each step the parent comes before the child.
    EXPECT_EQ(events.Events(), (Events{"start:R", "start:C", "update:R", "update:C", "late:R", "late:C",
                                       "disable:R", "disable:C", "destroy:R", "destroy:C"}));
    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_EQ(engine::Runtime::ObjectCount(), 0u);
}

TEST_F(DestroyTest, OnDestroyCanDestroyOthersAndMakeObjectsSafely)
{
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* probeA = a->AddComponent<LifecycleProbe>(events, "A");
    b->AddComponent<LifecycleProbe>(events, "B");
    // This runs in the destruction step of the frame, so its calls change the set of objects while
    // others are being removed.
    probeA->onDestroy = [b](LifecycleProbe& self)
    {
        GameObject::Destroy(b);
        GameObject::Destroy(self.GetGameObject());          // already going: ignored
        GameObject::Create("Orphan", self.GetGameObject()); // goes with its parent, never awakened
        GameObject::Create("Survivor");
    };
    GameObject::Destroy(a);
    app.RunFrames(1);
    EXPECT_EQ(events.Count("destroy:A"), 1u);
    // B was asked for only during that step and is still gone within the same frame.
    EXPECT_EQ(events.Count("destroy:B"), 1u);
    // A, B and the orphan are gone, and the survivor, made without a parent, stays. The assert
    // also guards the index on the next line.
    ASSERT_EQ(engine::Runtime::ObjectCount(), 1u);
    EXPECT_EQ(engine::Runtime::RootObjects()[0]->Name(), "Survivor");
}

TEST_F(DestroyTest, ComponentDestroyIsDeferredAndLeavesTheObject)
{
    GameObject* object = GameObject::Create("Host");
    auto* probe = object->AddComponent<LifecycleProbe>(events, "P");
    const Handle<LifecycleProbe> handle(probe);
    engine::Component::Destroy(probe);
    EXPECT_TRUE(handle.IsAlive());
    // Until the frame ends the component can still be found, just like an object with a pending
    // request.
    EXPECT_EQ(object->GetComponent<LifecycleProbe>(), probe);
    app.RunFrames(1);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(object->GetComponent<LifecycleProbe>(), nullptr);
    EXPECT_EQ(events.Count("destroy:P"), 1u);
    // Destroying a component leaves its object and the other components alone.
    EXPECT_NE(object->GetTransform(), nullptr);
}

TEST_F(DestroyTest, BadDestroyRequestsAreLoggedAndRefused)
{
    testing_support::LogCapture log;
    GameObject::Destroy(nullptr);
    engine::Component::Destroy(nullptr);
    GameObject* object = GameObject::Create("Host");
    engine::Component::Destroy(object->GetTransform());
    // A refused request must leave nothing pending, so a frame runs before the transform is
    // checked.
    app.RunFrames(1);
    // One error for each refused call: the null object, the null component and the transform.
    EXPECT_EQ(log.ErrorCount(), 3u);
    EXPECT_TRUE(log.HasError("Transform of 'Host"));
    EXPECT_NE(object->GetTransform(), nullptr);
}

TEST_F(DestroyTest, ResetDestroysEverythingWithCallbacks)
{
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<LifecycleProbe>(events, "K");
    // The mark does not protect the object from Reset, which takes it as well and still calls its
    // destroy callback.
    GameObject::DontDestroyOnLoad(kept);
    engine::Runtime::Reset();
    EXPECT_EQ(events.Count("destroy:K"), 1u);
    EXPECT_EQ(engine::Runtime::ObjectCount(), 0u);
}

class HandleTest : public ::testing::Test
{
protected:
    // The order matters: members are destroyed in reverse, so the recorder outlives the app.
    testing_support::EventRecorder events;
    testing_support::HeadlessApp app;
};

TEST_F(HandleTest, HandleReportsADestroyedTarget)
{
    GameObject* object = GameObject::Create("Target");
    const Handle<GameObject> handle(object);
    const Handle<GameObject> copy = handle;
    EXPECT_TRUE(handle);
    EXPECT_EQ(handle.Get(), object);
    EXPECT_EQ(handle->Name(), "Target");
    EXPECT_FALSE(handle == nullptr);

    GameObject::Destroy(object);
    app.RunFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_EQ(handle.Get(), nullptr);
    // A handle to a destroyed target equals nullptr, and on the next line it still equals its
    // copy.
    EXPECT_TRUE(handle == nullptr);
    EXPECT_TRUE(handle == copy) << "still the same lifetime";
}

// Handles compare by the lifetime they refer to, since a new object may be given the address of a
// freed one.
TEST_F(HandleTest, EqualityFollowsTheLifetimeNotTheAddress)
{
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    const Handle<GameObject> ha(a);
    const Handle<GameObject> hb(b);
    EXPECT_FALSE(ha == hb);
    EXPECT_TRUE(ha == Handle<GameObject>(a));
    // The handle to A goes in twice and is stored once, so equal handles must also have equal
    // hashes.
    std::unordered_set<Handle<GameObject>> set{ha, hb, Handle<GameObject>(a)};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(Handle<GameObject>() == Handle<GameObject>(nullptr));
    EXPECT_EQ(Handle<GameObject>().Get(), nullptr);
}

TEST_F(HandleTest, ConvertsToABaseAndCastsBackDown)
{
    GameObject* object = GameObject::Create("Host");
    auto* probe = object->AddComponent<LifecycleProbe>(events, "P");
    const Handle<LifecycleProbe> typed(probe);
    const Handle<engine::Component> base = typed;
    EXPECT_EQ(base.Get(), probe);
    EXPECT_EQ(base.As<LifecycleProbe>().Get(), probe);
    // A cast to a type the target does not have gives an empty handle, with no error to catch.
    EXPECT_EQ(base.As<engine::Transform>().Get(), nullptr);
    // Destroying the object ends its components too, and both the base and the typed handle must
    // see it.
    GameObject::Destroy(object);
    app.RunFrames(1);
    EXPECT_FALSE(base.IsAlive());
    EXPECT_FALSE(typed.IsAlive());
}

} // namespace
