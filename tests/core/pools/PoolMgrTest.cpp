/*
 * Follows pooled views from the first spawn of a name to the disposal of the manager. A spawn of a
 * new name starts loading its template and waits; once frames have run and the load has ended, the
 * waiting callbacks are served in order. Later spawns of that name are served inside the call, and
 * a despawn ends the use and leaves the object idle for the next owner. A kind's pool must be
 * created before anything is spawned into it, and it holds one sub-pool with its own settings for
 * each prefab name. The tests read the outcome from the view's dispose count, the manager's record
 * of handed-out views and the loader's reference count.
 */
#include "PoolsFixture.h"

#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Sprite.h"
#include "engine/pool/PrefabPool.h"
#include "engine/pool/SpawnPool.h"

#include <memory>
#include <string>
#include <vector>

namespace pools_test
{
namespace
{

using GameEnum = ::GameEnum;
using LumoFrameWork::IView;
using LumoFrameWork::PoolInitParam;
using PoolMgrTest = PoolsFixture;

TEST_F(PoolMgrTest, ThreeSpawnsOfANewNameLoadTheTemplateOnceAndAreServedInOrder)
{
    MakeUnitPool();
    std::vector<std::pair<int, CountingView*>> served;
    // caller is captured by value, so each entry in served tells which call it belongs to and the
    // order of service can be checked.
    for (int caller = 1; caller <= 3; ++caller)
        m_PoolMgr.Spawn<CountingView>(GameEnum::PoolType::MosnterEntity, "UnitView",
                                      [&served, caller](CountingView* view)
                                      { served.emplace_back(caller, view); });
    EXPECT_TRUE(served.empty()) << "the template is still loading";
    EXPECT_TRUE(m_PoolMgr.IsLoading(GameEnum::PoolType::MosnterEntity, "UnitView"));
    // The first call starts the load and the other two only join its queue, hence three waiting
    // but a reference count of 1.
    EXPECT_EQ(m_PoolMgr.WaitingCount(GameEnum::PoolType::MosnterEntity, "UnitView"), 3u);
    EXPECT_EQ(Loader()->RefCount("UnitView"), 1) << "one load for the three of them";

    ASSERT_TRUE(RunUntil([&served] { return served.size() == 3; }));
    EXPECT_EQ(served[0].first, 1);
    EXPECT_EQ(served[1].first, 2);
    EXPECT_EQ(served[2].first, 3);
    EXPECT_NE(served[0].second, served[1].second);
    EXPECT_NE(served[1].second, served[2].second);
    for (const auto& [caller, view] : served)
    {
        EXPECT_TRUE(m_PoolMgr.IsHandedOut(view));
        EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
        EXPECT_EQ(view->assetMgr, &m_AssetMgr) << "spawned views are injected";
    }
    // With its waiters served, the name goes from loading to having a template pool. That second
    // state is what makes the next spawn immediate.
    EXPECT_FALSE(m_PoolMgr.IsLoading(GameEnum::PoolType::MosnterEntity, "UnitView"));
    EXPECT_TRUE(m_PoolMgr.HasTemplatePool(GameEnum::PoolType::MosnterEntity, "UnitView"));

    // Warm now: the next spawn is served inside the call and loads nothing more.
    CountingView* fourth = nullptr;
    m_PoolMgr.Spawn<CountingView>(GameEnum::PoolType::MosnterEntity, "UnitView",
                                  [&fourth](CountingView* view) { fourth = view; });
    EXPECT_NE(fourth, nullptr);
    EXPECT_EQ(Loader()->RefCount("UnitView"), 1);
}

TEST_F(PoolMgrTest, AWaitingSpawnOfAnotherViewTypeOrWithoutCallbackGetsNoView)
{
    MakeUnitPool();
    testing_support::LogCapture log;
    CountingView* first = nullptr;
    bool otherCalled = false;
    m_PoolMgr.Spawn<CountingView>(GameEnum::PoolType::MosnterEntity, "UnitView",
                                  [&first](CountingView* view) { first = view; });
    // Joins the load already running, since waiting spawns are grouped by kind and name, not by
    // view type. The flag is set by any call, so the check below also rules out a callback with
    // null.
    m_PoolMgr.Spawn<OtherView>(GameEnum::PoolType::MosnterEntity, "UnitView",
                               [&otherCalled](OtherView*) { otherCalled = true; });
    m_PoolMgr.Spawn<CountingView>(GameEnum::PoolType::MosnterEntity, "UnitView", nullptr);
    ASSERT_TRUE(RunUntil([&first] { return first != nullptr; }));
    // The other two requests get extra frames in which they could still be served by mistake,
    // before their absence is checked.
    m_App.RunFrames(2);
    EXPECT_FALSE(otherCalled);
    EXPECT_EQ(m_PoolMgr.HandedOutCount(), 1u) << "only the first call made a view";
    EXPECT_TRUE(log.HasError("gets no view"));

    // Once warm, a spawn without a callback still makes a view.
    m_PoolMgr.Spawn<CountingView>(GameEnum::PoolType::MosnterEntity, "UnitView", nullptr);
    // Nobody received this view, yet it counts as handed out, so the number goes from 1 to 2.
    EXPECT_EQ(m_PoolMgr.HandedOutCount(), 2u);
}

TEST_F(PoolMgrTest, CreatePoolTwiceKeepsTheFirstPoolAndItsDefaults)
{
    engine::SpawnPool* first =
        m_PoolMgr.CreatePool(GameEnum::PoolType::MosnterEntity, PoolInitParam(2, 11, true, 15, 15));
    // Each argument differs from the first call's, so the settings read below show which set was
    // kept.
    engine::SpawnPool* second =
        m_PoolMgr.CreatePool(GameEnum::PoolType::MosnterEntity, PoolInitParam(0, 3, false, 1, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(m_PoolMgr.GetPool(GameEnum::PoolType::MosnterEntity), first);
    EXPECT_EQ(first->PoolName(), "MosnterEntity");
    EXPECT_TRUE(first->DontReparent());
    EXPECT_TRUE(first->GetGameObject()->IsKeptAcrossLoads());
    // A kind for which no pool was created gives null; asking does not create one.
    EXPECT_EQ(m_PoolMgr.GetPool(GameEnum::PoolType::DropEntity), nullptr);

    // The sub-pool for a name is built when the name is first spawned, so there are no settings to
    // read before this.
    ASSERT_NE(SpawnNow("UnitView"), nullptr);
    const engine::PrefabPool* sub = first->GetPrefabPool("UnitView");
    ASSERT_NE(sub, nullptr);
    // From PoolInitParam(2, 11, true, 15, 15) come a preload of 2, a cull level of 11, and 15 for
    // both the limit and the delay.
    EXPECT_EQ(sub->Settings().preloadAmount, 2);
    EXPECT_EQ(sub->Settings().cullAbove, 11);
    EXPECT_TRUE(sub->Settings().limitInstances);
    EXPECT_EQ(sub->Settings().limitAmount, 15);
    EXPECT_FLOAT_EQ(sub->Settings().cullDelay, 15.0f);
    EXPECT_TRUE(sub->Settings().cullDespawned);
}

TEST_F(PoolMgrTest, TheFirstCallsSettingsWinOverTheKindsDefaults)
{
    MakeUnitPool();
    CountingView* got = nullptr;
    // The name has no sub-pool yet, so the settings passed with this call are used to build it:
    // PoolInitParam(0, 2, true, 2, 5) gives a limit of 2 and a cull level of 2.
    m_PoolMgr.Spawn<CountingView>(
        GameEnum::PoolType::MosnterEntity, "NumberView", [&got](CountingView* view) { got = view; }, nullptr,
        true, PoolInitParam(0, 2, true, 2, 5));
    ASSERT_TRUE(RunUntil([&got] { return got != nullptr; }));
    const engine::PrefabPool* sub =
        m_PoolMgr.GetPool(GameEnum::PoolType::MosnterEntity)->GetPrefabPool("NumberView");
    EXPECT_EQ(sub->Settings().limitAmount, 2);
    EXPECT_EQ(sub->Settings().cullAbove, 2);
}

TEST_F(PoolMgrTest, DeSpawnTwiceDoesNothingTheSecondTime)
{
    MakeUnitPool();
    CountingView* view = SpawnNow("UnitView");
    ASSERT_NE(view, nullptr);
    engine::SpawnPool* pool = m_PoolMgr.GetPool(GameEnum::PoolType::MosnterEntity);
    m_PoolMgr.DeSpawn(static_cast<IView*>(view));
    // One despawn has four effects, checked in turn: the view is disposed, the manager forgets it,
    // the pool no longer counts it as spawned, and its object is switched off.
    EXPECT_EQ(view->disposes, 1);
    EXPECT_FALSE(m_PoolMgr.IsHandedOut(view));
    EXPECT_FALSE(pool->IsSpawned(view->GetGameObject()));
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    // The view is no longer handed out, so this call must not dispose it again; the count stays at
    // 1.
    m_PoolMgr.DeSpawn(static_cast<IView*>(view));
    EXPECT_EQ(view->disposes, 1);

    // A view the manager never handed out is ignored.
    auto* stranger = engine::GameObject::Create("Stranger")->AddComponent<CountingView>();
    m_PoolMgr.DeSpawn(static_cast<IView*>(stranger));
    EXPECT_EQ(stranger->disposes, 0);
}

TEST_F(PoolMgrTest, GlobalDeSpawnEventReparentsUnderThePoolAndADirectDeSpawnLeavesTheViewWhereItIs)
{
    MakeUnitPool();
    engine::GameObject* stage = engine::GameObject::Create("Stage");
    CountingView* a = SpawnNow("UnitView", GameEnum::PoolType::MosnterEntity, stage->GetTransform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetTransform()->Parent(), stage->GetTransform());
    CountingView* b = nullptr;
    // The name is warm after SpawnNow, so b is set before Spawn returns and no frames have to run.
    m_PoolMgr.Spawn<CountingView>(
        GameEnum::PoolType::MosnterEntity, "UnitView", [&b](CountingView* view) { b = view; },
        stage->GetTransform());
    ASSERT_NE(b, nullptr);

    engine::SpawnPool* pool = m_PoolMgr.GetPool(GameEnum::PoolType::MosnterEntity);
    // Whoever raises this event needs no reference to the manager. The view is also moved from the
    // stage to the pool's own object.
    LumoFrameWork::EventManager::GlobalDeSpawnEvent.BroadCastEvent(a);
    EXPECT_EQ(a->GetTransform()->Parent(), pool->GetGameObject()->GetTransform());
    EXPECT_EQ(a->disposes, 1);

    // With false the view goes idle but remains a child of the stage, so its place in the tree
    // does not tell whether it is in use.
    m_PoolMgr.DeSpawn(static_cast<IView*>(b), false);
    EXPECT_EQ(b->GetTransform()->Parent(), stage->GetTransform());
    EXPECT_FALSE(pool->IsSpawned(b->GetGameObject()));
}

TEST_F(PoolMgrTest, SpawningIntoAKindWithoutAPoolIsLoggedAndCallsNothing)
{
    testing_support::LogCapture log;
    bool called = false;
    m_PoolMgr.Spawn<CountingView>(GameEnum::PoolType::ParticalEntity, "UnitView",
                                  [&called](CountingView*) { called = true; });
    // Gives a load started by mistake the time to end and call back, so that called staying false
    // means something.
    m_App.RunFrames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.HasError("没有对象池：ParticalEntity"));
    EXPECT_FALSE(m_PoolMgr.IsLoading(GameEnum::PoolType::ParticalEntity, "UnitView"));
}

TEST_F(PoolMgrTest, ParentActiveAndPreloadFlagsOfASpawn)
{
    MakeUnitPool();
    // Loads the template, so both spawns below are served inside their calls.
    ASSERT_NE(SpawnNow("UnitView"), nullptr);
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // A holder away from the origin and scaled by 3 makes the rule visible: the view's local
    // values are reset on parenting. Had it kept a world scale of 1, its local scale would read
    // 1/3 instead of 1.
    holder->GetTransform()->SetPosition({5.0f, 5.0f, 0.0f});
    holder->GetTransform()->SetLocalScale({3.0f, 3.0f, 3.0f});

    CountingView* hidden = nullptr;
    m_PoolMgr.Spawn<CountingView>(
        GameEnum::PoolType::MosnterEntity, "UnitView", [&hidden](CountingView* view) { hidden = view; },
        holder->GetTransform(), false);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->GetGameObject()->ActiveSelf());
    EXPECT_EQ(hidden->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_FLOAT_EQ(hidden->GetTransform()->LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(hidden->GetTransform()->LocalScale().x, 1.0f);

    // A preload spawn leaves the object as the pool hands it out: active.
    CountingView* preloaded = nullptr;
    m_PoolMgr.Spawn<CountingView>(
        GameEnum::PoolType::MosnterEntity, "UnitView", [&preloaded](CountingView* view) { preloaded = view; },
        nullptr, false, std::nullopt, true);
    ASSERT_NE(preloaded, nullptr);
    // This call passed false for the active flag, just like the hidden one, but with the preload
    // flag set that value is not applied.
    EXPECT_TRUE(preloaded->GetGameObject()->ActiveSelf());
}

TEST_F(PoolMgrTest, AtTheCapTheOldOwnersUseEndsBeforeTheViewIsHandedOn)
{
    // The fourth argument limits each name to two instances, so the third spawn below has to take
    // a view from its owner.
    m_PoolMgr.CreatePool(GameEnum::PoolType::NumberEntity, PoolInitParam(1, 2, true, 2, 15));
    std::vector<std::string> order;
    std::vector<IView*> reclaimed;
    // Runs inside the Spawn call that needs the view, after the manager has dropped the old owner
    // and before the new one is served. A listener can therefore let go of the view while it
    // belongs to nobody.
    m_PoolMgr.ViewReclaimedNotify.Add(engine::Action<IView*>(
        [&](IView* view)
        {
            order.push_back("reclaimed");
            reclaimed.push_back(view);
            EXPECT_FALSE(m_PoolMgr.IsHandedOut(view)) << "no longer the old owner's";
        }));
    CountingView* first = SpawnNow("NumberView", GameEnum::PoolType::NumberEntity);
    CountingView* second = SpawnNow("NumberView", GameEnum::PoolType::NumberEntity);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    first->Init();

    CountingView* third = nullptr;
    // first and second fill the limit of 2, so no new object is made and the one in use longest
    // changes hands.
    m_PoolMgr.Spawn<CountingView>(GameEnum::PoolType::NumberEntity, "NumberView",
                                  [&](CountingView* view)
                                  {
                                      order.push_back("served");
                                      third = view;
                                  });
    EXPECT_EQ(order, (std::vector<std::string>{"reclaimed", "served"}));
    ASSERT_EQ(reclaimed.size(), 1u);
    EXPECT_EQ(reclaimed[0], static_cast<IView*>(first)) << "the oldest in use";
    EXPECT_EQ(third, first) << "the same object, now the new owner's";
    EXPECT_EQ(first->disposes, 1) << "its old use was ended";
    EXPECT_TRUE(m_PoolMgr.IsHandedOut(third));
    EXPECT_TRUE(m_PoolMgr.IsHandedOut(second));
    // One view was taken back and one handed out, so the total stays at the limit.
    EXPECT_EQ(m_PoolMgr.HandedOutCount(), 2u);
}

TEST_F(PoolMgrTest, AFailedTemplateDropsItsWaitersAndALaterSpawnTriesAgain)
{
    MakeUnitPool();
    testing_support::LogCapture log;
    int called = 0;
    m_PoolMgr.Spawn<CountingView>(GameEnum::PoolType::MosnterEntity, "BrokenView",
                                  [&called](CountingView*) { ++called; });
    m_PoolMgr.Spawn<CountingView>(GameEnum::PoolType::MosnterEntity, "BrokenView",
                                  [&called](CountingView*) { ++called; });
    // Waits for the loading state to end, not for a callback, because a failed load never calls
    // one.
    ASSERT_TRUE(
        RunUntil([this] { return !m_PoolMgr.IsLoading(GameEnum::PoolType::MosnterEntity, "BrokenView"); }));
    // The waiters are dropped, not called with null, so a caller of Spawn learns of the failure
    // only through the log.
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(log.HasError("could not be loaded; 2 waiting spawn(s) get no view"));

    m_PoolMgr.Spawn<CountingView>(GameEnum::PoolType::MosnterEntity, "BrokenView",
                                  [&called](CountingView*) { ++called; });
    // The failure is not remembered: the same name goes back to loading as if it were new.
    EXPECT_TRUE(m_PoolMgr.IsLoading(GameEnum::PoolType::MosnterEntity, "BrokenView"));
}

TEST_F(PoolMgrTest, DeSpawnAllEndsEveryOwnersUse)
{
    MakeUnitPool();
    CountingView* a = SpawnNow("UnitView");
    CountingView* b = SpawnNow("UnitView");
    int told = 0;
    m_PoolMgr.ViewReclaimedNotify.Add(engine::Action<IView*>([&told](IView*) { ++told; }));
    // Takes the views back without their owners asking, so the listener is called once for each
    // view, as it is when a view is reclaimed at the limit.
    m_PoolMgr.DeSpawnAll(GameEnum::PoolType::MosnterEntity);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(a->disposes, 1);
    EXPECT_EQ(b->disposes, 1);
    EXPECT_EQ(m_PoolMgr.HandedOutCount(), 0u);
    // An old owner giving its view back afterwards changes nothing.
    m_PoolMgr.DeSpawn(static_cast<IView*>(a));
    EXPECT_EQ(a->disposes, 1);
}

TEST_F(PoolMgrTest, CullPoolDestroysTheIdleAndTheNextSpawnBuildsTheNameAgain)
{
    MakeUnitPool();
    CountingView* a = SpawnNow("UnitView");
    CountingView* b = SpawnNow("UnitView");
    m_PoolMgr.DeSpawn(static_cast<IView*>(b));
    engine::SpawnPool* pool = m_PoolMgr.GetPool(GameEnum::PoolType::MosnterEntity);
    // From here a is in use and b is idle, so the cull below has one view to destroy and one to
    // spare.
    EXPECT_EQ(pool->GetPrefabPool("UnitView")->DespawnedCount(), 1);

    // Changes the settings of the existing sub-pool at once, without a new spawn.
    m_PoolMgr.ChangePool(GameEnum::PoolType::MosnterEntity, "UnitView", PoolInitParam(0, 7, false, 0));
    EXPECT_EQ(pool->GetPrefabPool("UnitView")->Settings().cullAbove, 7);

    m_PoolMgr.CullPool(GameEnum::PoolType::MosnterEntity, "UnitView");
    EXPECT_EQ(pool->GetPrefabPool("UnitView")->DespawnedCount(), 0);
    // The level of 7 set by ChangePool does not outlast the cull; the setting reads 5 again.
    EXPECT_EQ(pool->GetPrefabPool("UnitView")->Settings().cullAbove, 5);
    EXPECT_FALSE(m_PoolMgr.HasTemplatePool(GameEnum::PoolType::MosnterEntity, "UnitView"));
    EXPECT_TRUE(m_PoolMgr.IsHandedOut(a)) << "views in use are left alone";
    EXPECT_EQ(Loader()->RefCount("UnitView"), 0) << "its use of the template was given back";

    // Started only now, so it counts just the errors of the respawn. The template has to be loaded
    // again, while the sub-pool under this name still exists and must not clash with it.
    testing_support::LogCapture log;
    CountingView* again = SpawnNow("UnitView");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u) << "the kept sub-pool is used again";
    // Unlike CullPool, this leaves the template pool in place, so the name stays warm.
    m_PoolMgr.ClearPool(GameEnum::PoolType::MosnterEntity, "UnitView");
    EXPECT_TRUE(m_PoolMgr.HasTemplatePool(GameEnum::PoolType::MosnterEntity, "UnitView"));
}

TEST_F(PoolMgrTest, DisposeGivesTheTemplatesBackAndDestroysThePools)
{
    MakeUnitPool();
    CountingView* a = SpawnNow("UnitView");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Loader()->RefCount("UnitView"), 1);
    bool late = false;
    // HudView has not been loaded before, so its load is still running when Dispose is called.
    m_PoolMgr.Spawn<CountingView>(GameEnum::PoolType::MosnterEntity, "HudView",
                                  [&late](CountingView*) { late = true; });
    m_PoolMgr.Dispose();
    // The reference is given back although a was never despawned; Dispose does not wait for the
    // owners.
    EXPECT_EQ(Loader()->RefCount("UnitView"), 0);
    EXPECT_EQ(m_PoolMgr.GetPool(GameEnum::PoolType::MosnterEntity), nullptr);
    // Lets the pending load come to its end, which is when a forgotten waiter would be called.
    m_App.RunFrames(3);
    EXPECT_FALSE(late) << "a load that ends after Dispose makes nothing";
    // The pool is gone from the engine's own register of names as well, not just from the manager.
    EXPECT_EQ(engine::SpawnPools::Get("MosnterEntity"), nullptr);
}

TEST_F(PoolMgrTest, SpritesAreLoadedOnceAndCached)
{
    std::vector<std::shared_ptr<engine::Sprite>> got;
    m_PoolMgr.GetSprite("Coin", [&got](std::shared_ptr<engine::Sprite> sprite) { got.push_back(sprite); });
    ASSERT_TRUE(RunUntil([&got] { return !got.empty(); }));
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->Name(), "Coin");
    // No frames run between this call and the check, so the second entry can only come from inside
    // the call.
    m_PoolMgr.GetSprite("Coin", [&got](std::shared_ptr<engine::Sprite> sprite) { got.push_back(sprite); });
    ASSERT_EQ(got.size(), 2u) << "cached: passed on at once";
    EXPECT_EQ(got[1], got[0]);
    // A null callback is accepted for a cached sprite.
    m_PoolMgr.GetSprite("Coin", nullptr);

    testing_support::LogCapture log;
    bool missing = false;
    // Unlike a failed Spawn, a failed sprite load does call back, with null. The flag is set only
    // for null, so the wait below ends on exactly that.
    m_PoolMgr.GetSprite("NoSuchSprite",
                        [&missing](std::shared_ptr<engine::Sprite> sprite) { missing = sprite == nullptr; });
    ASSERT_TRUE(RunUntil([&missing] { return missing; }));
    EXPECT_TRUE(log.HasError("\"NoSuchSprite\" could not be loaded"));
}

} // namespace
} // namespace pools_test
