/*
 * Drives named spawn pools through their public calls: prefilling, spawning and despawning, caps
 * with and without FIFO, timed culling, bulk despawn and scene changes. The fixture registers a
 * counting component and builds one template that uses it, then creates one named pool, to which a
 * test adds sub-pools under names of its own. An instance moves between two states, spawned and
 * idle, and the tests follow it through counts, active flag, parent and serial. Listeners on the
 * pool's despawn event show what an owner learns and when.
 */
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/pool/SpawnPool.h"
#include "support/EventRecorder.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

// Counts its wakes, so a test can see that idle instances do not wake.
class WakeCounter : public Component
{
public:
    // Static because the pool builds the instances itself and a test holds no component to ask.
    // The count therefore outlives the fixture object.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

class SpawnPoolTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // Without this reset a test would start from the wakes left by the tests that ran before
        // it in the same process.
        WakeCounter::awakes = 0;
        // The string has to match the "type" in the template below, which names its component by
        // text only.
        ComponentRegistry::Register<WakeCounter>("WakeCounter");
        monster = TemplateAsset::FromText(R"({ "name": "Monster", "components": [ { "type": "WakeCounter" } ],
                                               "children": [ { "name": "Body" } ] })",
                                          "Monster");
        pool = SpawnPools::Create("BattleEntity");
    }
    void TearDown() override { ComponentRegistry::Unregister("WakeCounter"); }

    testing_support::HeadlessApp app;
    std::shared_ptr<TemplateAsset> monster;
    // A plain pointer the fixture does not own: SpawnPools keeps the pool under its name and
    // destroys it by that name.
    SpawnPool* pool = nullptr;
};

} // namespace

TEST_F(SpawnPoolTest, PreloadMakesIdleInstancesThatDoNotWake)
{
    PrefabPoolSettings settings;
    settings.preloadAmount = 3;
    PrefabPool* sub = pool->CreatePrefabPool("Monster", monster, settings);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->DespawnedCount(), 3);
    EXPECT_EQ(WakeCounter::awakes, 0);
    // An idle instance is parked inactive under the pool's own object, which is why its components
    // have not woken.
    for (GameObject* idle : sub->Despawned())
    {
        EXPECT_FALSE(idle->ActiveSelf());
        EXPECT_EQ(idle->Parent(), pool->GetGameObject());
    }
    GameObject* instance = pool->Spawn("Monster");
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->ActiveInHierarchy());
    // Activation by the spawn is what wakes the component, so one spawn gives one wake although
    // three instances exist.
    EXPECT_EQ(WakeCounter::awakes, 1);
    EXPECT_EQ(sub->SpawnedCount(), 1);
    // The total covers both states: 1 spawned and 2 idle make 3. A fourth would mean the spawn had
    // built a new instance instead of taking an idle one.
    EXPECT_EQ(sub->TotalCount(), 3) << "an idle instance was reused";
    EXPECT_NE(instance->Find("Body"), nullptr);
}

TEST_F(SpawnPoolTest, SpawnUnderAParentAndDespawnWithOrWithoutReparenting)
{
    pool->CreatePrefabPool("Monster", monster);
    GameObject* road = GameObject::Create("Road");
    GameObject* a = pool->Spawn("Monster", road);
    GameObject* b = pool->Spawn("Monster", road);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Parent(), road);
    EXPECT_NE(a, b);
    EXPECT_TRUE(pool->Despawn(a));
    EXPECT_FALSE(a->ActiveSelf());
    // By default a despawned instance leaves the parent it was spawned under and goes back beneath
    // the pool's object.
    EXPECT_EQ(a->Parent(), pool->GetGameObject());
    EXPECT_FALSE(pool->Despawn(a)) << "a second despawn changes nothing";

    // The setting is read when an instance is despawned, not when it is spawned: b was handed out
    // before the change and still stays under the road.
    pool->SetDontReparent(true);
    EXPECT_TRUE(pool->Despawn(b));
    EXPECT_EQ(b->Parent(), road);
    GameObject* other = GameObject::Create("Other");
    GameObject* c = pool->Spawn("Monster");
    // A parent passed to the call wins over the setting, which is still on here.
    EXPECT_TRUE(pool->Despawn(c, other));
    EXPECT_EQ(c->Parent(), other);
}

TEST_F(SpawnPoolTest, UnknownNamesAndForeignObjectsAreRefusedAndLogged)
{
    pool->CreatePrefabPool("Monster", monster);
    testing_support::LogCapture log;
    EXPECT_EQ(pool->Spawn("Dragon"), nullptr);
    EXPECT_TRUE(log.HasError("no sub-pool 'Dragon'"));
    GameObject* stranger = GameObject::Create("Stranger");
    EXPECT_FALSE(pool->Despawn(stranger));
    // A refused despawn must leave the object alone, so the stranger is still active.
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_TRUE(log.HasError("is not an instance of this pool"));
    // A duplicate name is logged, yet the caller still gets a usable result: the sub-pool that
    // already has the name.
    EXPECT_EQ(pool->CreatePrefabPool("Monster", monster), pool->GetPrefabPool("Monster"));
    EXPECT_TRUE(log.HasError("exists already"));
}

TEST_F(SpawnPoolTest, AtTheCapWithoutFifoTheSpawnIsRefused)
{
    PrefabPoolSettings settings;
    settings.limitInstances = true;
    settings.limitAmount = 2;
    pool->CreatePrefabPool("Monster", monster, settings);
    GameObject* a = pool->Spawn("Monster");
    GameObject* b = pool->Spawn("Monster");
    testing_support::LogCapture log;
    EXPECT_EQ(pool->Spawn("Monster"), nullptr);
    EXPECT_TRUE(log.HasError("at its cap of 2 instances; spawn refused"));
    EXPECT_TRUE(pool->IsSpawned(a));
    EXPECT_TRUE(pool->IsSpawned(b));
    // Despawning makes room under the cap even though the instance still exists. The next spawn
    // finds it idle and returns the same pointer.
    pool->Despawn(a);
    EXPECT_EQ(pool->Spawn("Monster"), a);
}

TEST_F(SpawnPoolTest, AtTheCapWithFifoTheOldOwnerIsToldBeforeTheInstanceIsHandedOn)
{
    PrefabPoolSettings settings;
    settings.limitInstances = true;
    settings.limitAmount = 2;
    settings.limitFIFO = true;
    pool->CreatePrefabPool("Monster", monster, settings);
    GameObject* oldest = pool->Spawn("Monster");
    GameObject* second = pool->Spawn("Monster");
    // Taken before the third spawn, because the pointer will be the same afterwards and the serial
    // is what tells the two uses apart.
    const std::uint64_t oldSerial = pool->SpawnSerial(oldest);
    testing_support::EventRecorder recorder;
    pool->Despawned().Add(
        [&](GameObject* instance, DespawnReason reason)
        {
            // When the old owner hears of it, the instance is no longer in use.
            recorder.Record(instance == oldest ? "oldest" : "other", static_cast<int>(reason),
                            pool->IsSpawned(instance), instance->ActiveSelf());
        });
    // The cap of 2 is reached, so this call first despawns the oldest instance, which runs the
    // listener above, and then spawns it again.
    GameObject* third = pool->Spawn("Monster");
    // The fields are the name, the reason as a number, whether it is spawned, and whether it is
    // active. The two zeros prove that the listener ran between taking back and handing on; an
    // event sent after the new spawn would show ones.
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"oldest:2:0:0"}));
    EXPECT_EQ(third, oldest) << "the oldest instance was taken back and handed on";
    EXPECT_TRUE(pool->IsSpawned(third));
    EXPECT_TRUE(third->ActiveSelf());
    EXPECT_NE(pool->SpawnSerial(third), oldSerial) << "an owner can tell its instance was handed on";
    EXPECT_EQ(pool->GetPrefabPool("Monster")->TotalCount(), 2);
    EXPECT_TRUE(pool->IsSpawned(second));
}

TEST_F(SpawnPoolTest, CullingDestroysIdleInstancesAboveTheThresholdAtItsInterval)
{
    PrefabPoolSettings settings;
    settings.cullDespawned = true;
    // With six idle instances, a threshold of 2 and at most 2 destroyed per pass, the count should
    // go 6, 4, 2 and then stay.
    settings.cullAbove = 2;
    settings.cullDelay = 1.0f;
    settings.cullMaxPerPass = 2;
    pool->CreatePrefabPool("Monster", monster, settings);
    std::vector<GameObject*> spawned;
    for (int i = 0; i < 6; ++i)
        spawned.push_back(pool->Spawn("Monster"));
    for (GameObject* instance : spawned)
        pool->Despawn(instance);
    PrefabPool* sub = pool->GetPrefabPool("Monster");
    EXPECT_EQ(sub->DespawnedCount(), 6);
    app.RunSeconds(0.5);
    EXPECT_EQ(sub->DespawnedCount(), 6) << "not before the interval";
    // 1.1 seconds have now passed in total, a little beyond the one-second interval, so exactly
    // one pass has run.
    app.RunSeconds(0.6);
    EXPECT_EQ(sub->DespawnedCount(), 4) << "at most two per pass";
    app.RunSeconds(1.0);
    EXPECT_EQ(sub->DespawnedCount(), 2);
    app.RunSeconds(3.0);
    EXPECT_EQ(sub->DespawnedCount(), 2) << "never below the threshold";
    // An explicit request ignores the culling threshold and returns how many instances it took,
    // here the last two.
    EXPECT_EQ(pool->DestroyIdle("Monster"), 2);
    // The total is read after one more frame, so the test does not demand that the objects are
    // gone at once.
    app.RunFrames(1);
    EXPECT_EQ(sub->TotalCount(), 0);
}

TEST_F(SpawnPoolTest, DespawnAllTellsEveryOwner)
{
    pool->CreatePrefabPool("Monster", monster);
    // Two sub-pools may share one template; they are told apart by name and keep separate counts.
    pool->CreatePrefabPool("Boss", monster);
    pool->Spawn("Monster");
    pool->Spawn("Monster");
    pool->Spawn("Boss");
    int told = 0;
    // A wrong reason adds 100 instead of 1, so one sum checks both number and reason: three
    // correct calls give 3, while one wrong among them would give 102.
    pool->Despawned().Add([&told](GameObject*, DespawnReason reason)
                          { told += reason == DespawnReason::DespawnedAll ? 1 : 100; });
    pool->DespawnAll();
    EXPECT_EQ(told, 3);
    EXPECT_EQ(pool->GetPrefabPool("Monster")->SpawnedCount(), 0);
    EXPECT_EQ(pool->GetPrefabPool("Boss")->DespawnedCount(), 1);
}

TEST_F(SpawnPoolTest, PoolsAreKeptAcrossSceneLoadsAndForgetInstancesDestroyedWithTheScene)
{
    SceneManager::RegisterScene("Battle", [] { GameObject::Create("Road"); });
    SceneManager::RegisterScene("Menu", [] {});
    SceneManager::LoadScene("Battle");
    pool->CreatePrefabPool("Monster", monster);
    // The scene's builder keeps no pointer to the road, so it is looked up among the root objects.
    GameObject* road = nullptr;
    for (GameObject* root : Runtime::RootObjects())
        if (root->Name() == "Road") road = root;
    ASSERT_NE(road, nullptr);
    pool->Spawn("Monster", road);
    // The first instance is still in use, so this is a second one. After its despawn, one instance
    // hangs under the road and one under the pool.
    GameObject* idle = pool->Spawn("Monster");
    pool->Despawn(idle);

    // Loading the next scene destroys the road with its child. The sub-pool has to drop that
    // instance from its records, or it would hold a pointer to a destroyed object.
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(SpawnPools::Get("BattleEntity"), pool);
    PrefabPool* sub = pool->GetPrefabPool("Monster");
    EXPECT_EQ(sub->SpawnedCount(), 0) << "the instance under the road went with the scene";
    EXPECT_EQ(sub->DespawnedCount(), 1) << "the idle one waits under the pool";
    EXPECT_NE(pool->Spawn("Monster"), nullptr);
}

TEST_F(SpawnPoolTest, NamedPoolsAreFoundAndDestroyed)
{
    EXPECT_EQ(SpawnPools::Get("BattleEntity"), pool);
    testing_support::LogCapture log;
    // Creating a pool under a taken name logs an error and returns the existing pool, not null and
    // not a second one.
    EXPECT_EQ(SpawnPools::Create("BattleEntity"), pool);
    EXPECT_TRUE(log.HasError("exists already"));
    EXPECT_TRUE(SpawnPools::Destroy("BattleEntity"));
    EXPECT_EQ(SpawnPools::Get("BattleEntity"), nullptr);
    // The name is free after the first call, so destroying it again reports false.
    EXPECT_FALSE(SpawnPools::Destroy("BattleEntity"));
}
