/*
 * Drives the entity manager through whole lifecycles and checks what its lookups, its update walk
 * and the view pool report after each step. Entities write their hooks to one recorder through a
 * shared pointer, so the order of calls can be compared as plain strings. A new entity can be
 * found by guid at once, but it joins the live list only at the next Update, while a removal shows
 * in the guid lookup straight away. Tests that read the live list therefore call Update after
 * Create. Views are lent by pools and outlive ordinary removals, so many tests keep a view pointer
 * after its entity is gone.
 */
#include "EntitiesFixture.h"

#include "core/entities/EntityBase.h"
#include "core/entities/EntityMgr.h"
#include "core/entities/EntityRegistry.h"
#include "core/events/EventManager.h"
#include "core/models/ModelBase.h"
#include "core/models/ModelInitPropBase.h"
#include "engine/pool/SpawnPool.h"
#include "core/models/ModelMgr.h"
#include "core/timer/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "support/EventRecorder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pools_test
{
namespace
{

using GameEnum = ::GameEnum;
using LumoFrameWork::EntityBase;
using LumoFrameWork::EntityMgr;
using LumoFrameWork::IView;
using LumoFrameWork::PoolInitParam;

// The manager builds the entities and passes them no recorder, so they reach the current test's
// recorder through this pointer. It must be set before an entity hook runs, because the hooks use
// it without checking it.
testing_support::EventRecorder* g_Rec = nullptr;

// Records its lifecycle as "<what>:<guid>".
class UnitEntity : public EntityBase
{
public:
    using EntityBase::EntityBase;

    void Init() override
    {
        EntityBase::Init();
        // The last part is a bool, because && reduces the view's init count to true or false. A 1
        // therefore means that a view is attached and was inited before this point, not that it
        // was inited exactly once. The cast requires the view to be a CountingView.
        g_Rec->Record("init", Guid(), View() != nullptr && static_cast<CountingView*>(View())->inits);
    }
    // The log uses the words show and hide for subscribing to and unsubscribing from events, so
    // the expected lists below read as "show:20001" and "hide:20001".
    void RegisterEvent() override { g_Rec->Record("show", Guid()); }
    void UnRegisterEvent() override { g_Rec->Record("hide", Guid()); }
    void Update() override
    {
        g_Rec->Record("update", Guid());
        // The record above is written before this call, so the update is logged even when the
        // callback changes the manager. The entity passes itself so that the callback needs no
        // captured pointer to it.
        if (onUpdate) onUpdate(*this);
    }

    std::function<void(UnitEntity&)> onUpdate;
    // These two accessors expose the managers held by the base class, so a test can compare them
    // by address with the fixture's own.
    LumoFrameWork::PoolMgr* Pools() const { return poolMgr; }
    LumoFrameWork::EntityMgr* Entities() const { return entityMgr; }
    // The flag matters when RemoveEntity gets false as its second argument. With it set, the view
    // stays handed out until DisposeDelayViewEvent names it; without it, the view goes back during
    // the removal.
    void SetDelayDisposeView(bool value) { delayDisposeView = value; }
};

// Adds nothing but a type of its own. That is enough to tell apart queries and removals by type,
// and it gives the name registry a class to build that differs from the requested base.
class BossEntity : public UnitEntity
{
public:
    using UnitEntity::UnitEntity;
};

// An entity class marked to keep its view across scenes: its view is destroyed with it.
class KeptEntity : public UnitEntity
{
public:
    static constexpr bool MarkedDontDestroyOnLoadScene = true;
    using UnitEntity::UnitEntity;
};

// A view that is no battle view.
class PlainView : public engine::Component, public IView
{
public:
    // Implements IView directly instead of deriving from ViewBase, with hooks that do nothing.
    // What the manager does with such a view then depends on its type alone.
    bool Disposed() const override { return false; }
    bool Paused() const override { return false; }
    void Init() override {}
    void UpdateView() override {}
    void LateUpdateView() override {}
    void FixedUpdateView() override {}
    void OnDisableView() override {}
    void OnEnableView() override {}
    void Dispose() override {}
    void RegisterEvents() override {}
    void UnRegisterEvets() override {}
    void Pause(bool) override {}
};

// The smallest model that can be linked to an entity: it stores a guid and a disposed flag.
class TestModel : public LumoFrameWork::ModelBase
{
public:
    bool Disposed() const override { return m_Disposed; }
    void SetDisposed(bool value) override { m_Disposed = value; }
    void Init(std::int32_t newGuid, const std::shared_ptr<LumoFrameWork::ModelInitPropBase>&) override
    {
        // The guid is the only link between a model and its entity, so it has to be stored; the
        // properties are ignored, which lets a test pass ones built from a null table.
        guid = newGuid;
    }
    void Dispose() override { m_Disposed = true; }

private:
    bool m_Disposed = false;
};

// Points the shared recorder pointer at its own recorder for as long as the fixture lives.
// GoogleTest builds a new fixture for each test, so every test starts with an empty log.
class EntityMgrTest : public EntitiesFixture
{
protected:
    EntityMgrTest() { g_Rec = &rec; }
    ~EntityMgrTest() override { g_Rec = nullptr; }

    // Creates a UnitEntity (or T) and waits for its view.
    template <class T = UnitEntity> T* Create(std::int32_t guid, const std::string& resKey = "UnitView")
    {
        // The qualified name selects the base version. A plain Create<T> would find this template
        // again and recurse without end.
        return EntitiesFixture::Create<T>(guid, resKey);
    }

    testing_support::EventRecorder rec;
};

TEST_F(EntityMgrTest, AnEntityIsInjectedAndMediatedThenCalledBackWithItsViewNamedByGuid)
{
    UnitEntity* entity = Create(20001);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"init:20001:1", "show:20001"}))
        << "the view's Init runs before the entity's, then Show";
    auto* view = static_cast<CountingView*>(entity->View());
    ASSERT_NE(view, nullptr);
    // The view takes the guid as its name in decimal text, replacing the name it had as a pooled
    // object.
    EXPECT_EQ(view->Name, "20001");
    EXPECT_EQ(entity->Pools(), &m_PoolMgr);
    EXPECT_EQ(entity->Entities(), &m_Entities);
    EXPECT_TRUE(entity->Inited());
    EXPECT_FALSE(entity->Disposed());
    // The reverse lookups lead from the view to its entity and from the view's transform to the
    // view. Both records have to be cleared again on removal.
    EXPECT_EQ(m_Entities.GetEntity(static_cast<const IView*>(view)), entity);
    EXPECT_EQ(m_Entities.GetViewByTrans(view->GetTransform()), view);
}

TEST_F(EntityMgrTest, AnEntityMadeDuringAFrameIsFoundAtOnceButUpdatedFromTheNextUpdate)
{
    UnitEntity* entity = Create(20001);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(m_Entities.GetEntity(20001), entity);
    EXPECT_EQ(m_Entities.GetEntity(20001.0f), entity);
    // These three queries read the live list, which the entity has not joined yet, so they come
    // back empty although the guid lookup above succeeds.
    EXPECT_TRUE(m_Entities.GetAllEntity().empty());
    EXPECT_FALSE(m_Entities.HaveEntity<UnitEntity>());
    EXPECT_TRUE(m_Entities.GetAllTypeEntity<UnitEntity>().empty());
    rec.Clear();

    m_Entities.Update();
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"update:20001"}));
    EXPECT_EQ(m_Entities.GetAllEntity(), (std::vector<EntityBase*>{entity}));
    EXPECT_TRUE(m_Entities.HaveEntity<UnitEntity>());
    // A UnitEntity is not a BossEntity, so a query for the derived type does not match an object
    // of its base type.
    EXPECT_FALSE(m_Entities.HaveEntity<BossEntity>());
    EXPECT_EQ(m_Entities.GetAllTypeEntity<UnitEntity>(), (std::vector<UnitEntity*>{entity}));
}

TEST_F(EntityMgrTest, ARemovedEntityIsGoneAtOnceItsViewIsBackAndItIsNeverUpdatedAgain)
{
    UnitEntity* entity = Create(20001);
    ASSERT_NE(entity, nullptr);
    m_Entities.Update();
    // Fetched before the removal. The view goes back to its pool instead of being destroyed, so
    // this pointer can still be read afterwards, whereas the entity is not touched again.
    auto* view = static_cast<CountingView*>(entity->View());
    rec.Clear();

    m_Entities.RemoveEntity(20001);
    EXPECT_EQ(m_Entities.GetEntity(20001), nullptr);
    // Both levels of bookkeeping are checked: the pool manager must no longer count the view as
    // handed out, and the pool that lent it must no longer count the object as spawned.
    EXPECT_FALSE(m_PoolMgr.IsHandedOut(view));
    EXPECT_FALSE(m_PoolMgr.GetPool(GameEnum::PoolType::MosnterEntity)->IsSpawned(view->GetGameObject()));
    EXPECT_EQ(view->disposes, 1);
    EXPECT_EQ(m_Entities.GetEntity(static_cast<const IView*>(view)), nullptr);
    EXPECT_EQ(m_Entities.GetViewByTrans(view->GetTransform()), nullptr);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"hide:20001"}));

    m_Entities.RemoveEntity(20001); // a second time does nothing
    m_Entities.RemoveEntity(31337); // nor does an unknown guid
    // Two walks are run, so an entity left over in a waiting list would show up either as an
    // update or in the live count.
    m_Entities.Update();
    m_Entities.Update();
    EXPECT_EQ(rec.Count("update:20001"), 0u);
    EXPECT_EQ(m_Entities.LiveCount(), 0u);
    // Still 1 after the repeated removal. A second dispose could hit a view that the pool has
    // already lent to someone else.
    EXPECT_EQ(view->disposes, 1);
}

TEST_F(EntityMgrTest, AnEntityMadeAndRemovedInOneFrameNeverGoesLive)
{
    UnitEntity* entity = Create(20001);
    ASSERT_NE(entity, nullptr);
    // The entity is removed while it still waits to join the live list, so the removal has to
    // reach waiting entities as well. Otherwise the next Update would bring a dead entity to life.
    m_Entities.RemoveEntity(20001.0f);
    m_Entities.Update();
    EXPECT_EQ(m_Entities.LiveCount(), 0u);
    EXPECT_EQ(rec.Count("update:20001"), 0u);
}

TEST_F(EntityMgrTest, AnEntityRemovedByItsOwnCreationCallbackLeavesNoRecordBehind)
{
    CountingView* view = nullptr;
    bool called = false;
    m_Entities.CreateEntity<UnitEntity, CountingView>(20001, GameEnum::PoolType::MosnterEntity, "UnitView",
                                                      [this, &view, &called](UnitEntity* entity)
                                                      {
                                                          called = true;
                                                          view = static_cast<CountingView*>(entity->View());
                                                          // The view is already attached and named when the
                                                          // callback runs, so the removal below meets an
                                                          // entity that is fully set up.
                                                          EXPECT_EQ(view->Name, "20001");
                                                          // The entity is removed while its own creation call
                                                          // is still on the stack. If that call wrote any
                                                          // record after the callback returned, the lookups
                                                          // below would find a dead entity.
                                                          m_Entities.RemoveEntity(20001);
                                                      });
    // Waits on a flag instead of on the entity, because the entity has already been removed by the
    // time the wait ends.
    RunUntil([&called] { return called; });
    ASSERT_NE(view, nullptr);
    m_Entities.Update();
    EXPECT_EQ(m_Entities.GetEntity(20001), nullptr);
    EXPECT_EQ(m_Entities.GetEntity(static_cast<const IView*>(view)), nullptr);
    EXPECT_EQ(m_Entities.GetViewByTrans(view->GetTransform()), nullptr);
    EXPECT_EQ(m_Entities.LiveCount(), 0u);
}

TEST_F(EntityMgrTest, ChangesMadeByEntitiesDuringTheWalkWaitForTheNextUpdate)
{
    UnitEntity* first = Create(20001);
    UnitEntity* second = Create(20002);
    ASSERT_NE(second, nullptr);
    m_Entities.Update();
    rec.Clear();
    // The first removes the second and makes a third while the registry walks its entities.
    first->onUpdate = [this](UnitEntity& self)
    {
        self.onUpdate = nullptr;
        // 20002 comes after 20001 in the walk, so it is removed before its turn. The walk must
        // notice this and skip it, although it was live when the walk began.
        m_Entities.RemoveEntity(20002);
        // The view's asset is already in use by the first two entities, and the creation completes
        // within the walk: the guid lookup after Update finds 20003 without running a frame. No
        // callback is needed.
        m_Entities.CreateEntity<UnitEntity, CountingView>(20003, GameEnum::PoolType::MosnterEntity,
                                                          "UnitView", {});
    };
    m_Entities.Update();
    EXPECT_EQ(rec.Count("update:20001"), 1u);
    EXPECT_EQ(rec.Count("update:20002"), 0u) << "removed earlier in the walk";
    EXPECT_EQ(rec.Count("update:20003"), 0u) << "made during the walk";
    EXPECT_NE(m_Entities.GetEntity(20003), nullptr);
    rec.Clear();
    m_Entities.Update();
    // 20002 is gone for good and 20003 has joined behind the entity that was already live, so the
    // list shows both the late joining and the order.
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"update:20001", "update:20003"}));
}

TEST_F(EntityMgrTest, RemoveAllEntitiesOfATypeRemovesOnlyThose)
{
    Create(20001);
    BossEntity* boss = Create<BossEntity>(20002);
    ASSERT_NE(boss, nullptr);
    m_Entities.Update();
    // The boss is also a UnitEntity, but 20001 is not a BossEntity, so asking for the derived type
    // takes the boss alone.
    m_Entities.RemoveAllEntities<BossEntity>(true);
    EXPECT_NE(m_Entities.GetEntity(20001), nullptr);
    EXPECT_EQ(m_Entities.GetEntity(20002), nullptr);
    m_Entities.RemoveAllEntities<UnitEntity>();
    EXPECT_EQ(m_Entities.GetEntity(20001), nullptr);
    // No view is left out, which shows that both removals, with and without the argument, gave
    // their views back.
    EXPECT_EQ(m_PoolMgr.HandedOutCount(), 0u);
}

TEST_F(EntityMgrTest, AGuidThatIsTakenIsRefusedAndItsViewGoesBack)
{
    ASSERT_NE(Create(20001), nullptr);
    // Started after the first creation, so the capture covers the refused one only.
    testing_support::LogCapture log;
    bool called = false;
    m_Entities.CreateEntity<UnitEntity, CountingView>(20001, GameEnum::PoolType::MosnterEntity, "UnitView",
                                                      [&called](UnitEntity*) { called = true; });
    EXPECT_FALSE(called);
    // The logged error proves that the refusal has already happened. Without it, the false flag
    // above could simply mean that the creation is still loading.
    EXPECT_TRUE(log.HasError("guid 20001 is already taken"));
    // The one view still out belongs to the first entity. If the refused creation kept the view it
    // was given, the count would be 2.
    EXPECT_EQ(m_PoolMgr.HandedOutCount(), 1u);
}

// Past 2^24 neighbouring guids are one float; the integer keys keep them apart.
TEST_F(EntityMgrTest, GuidsAFloatCannotTellApartAreTwoEntities)
{
    // A float has 24 significant bits, so 16777217 has no exact float value and rounds to
    // 16777216. Keys stored as floats would make the second creation fail as a guid already taken.
    constexpr std::int32_t low = 16777216;
    constexpr std::int32_t high = 16777217;
    ASSERT_EQ(static_cast<float>(low), static_cast<float>(high));
    UnitEntity* first = Create(low);
    UnitEntity* second = Create(high);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr) << "the second guid is not taken";
    ASSERT_NE(first, second);
    EXPECT_NE(first->View(), second->View()) << "each drives its own view";
    EXPECT_EQ(m_Entities.GetEntity(low), first);
    EXPECT_EQ(m_Entities.GetEntity(high), second);
    m_Entities.Update();
    EXPECT_EQ(m_Entities.LiveCount(), 2u);

    m_Entities.RemoveEntity(high);
    EXPECT_EQ(m_Entities.GetEntity(high), nullptr);
    EXPECT_EQ(m_Entities.GetEntity(low), first) << "removing one key leaves its neighbour";
    m_Entities.Update();
    EXPECT_EQ(m_Entities.GetAllEntity(), (std::vector<EntityBase*>{first}));

    // The float interface names the whole number nearest to it.
    EXPECT_EQ(m_Entities.GetEntity(16777216.0f), first);
    UnitEntity* small = Create(20001);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(m_Entities.GetEntity(20001.0f), small);
    // The float is rounded to the nearest whole number, so 20000.6 and 20001.4 both give 20001.
    // Cutting off the fraction would turn 20000.6 into 20000 and find nothing.
    EXPECT_EQ(m_Entities.GetEntity(20000.6f), small);
    EXPECT_EQ(m_Entities.GetEntity(20001.4f), small);
    EXPECT_EQ(m_Entities.GetEntity(20002.0f), nullptr);
}

TEST_F(EntityMgrTest, AnEntityOfANonBattleViewIsOnlyRecordedByItsView)
{
    UnitEntity* made = nullptr;
    m_Entities.CreateEntity<UnitEntity, PlainView>(20001, GameEnum::PoolType::MosnterEntity, "NumberView",
                                                   [&made](UnitEntity* entity) { made = entity; });
    // No callback will come for this view, so the handed-out count is the sign that the creation
    // has run its course. Checking earlier would prove nothing, as made is null from the start.
    ASSERT_TRUE(RunUntil([this] { return m_PoolMgr.HandedOutCount() == 1; }));
    EXPECT_EQ(made, nullptr) << "not mediated, not called back";
    EXPECT_EQ(m_Entities.GetEntity(20001), nullptr);
    m_Entities.Update();
    EXPECT_EQ(m_Entities.LiveCount(), 0u);
    EXPECT_EQ(rec.Count("update:20001"), 0u);
}

TEST_F(EntityMgrTest, EntitiesByNameFromTheRegistry)
{
    // Ties the class to a string, so the call below can ask for a UnitEntity and still get a
    // BossEntity built.
    LumoFrameWork::EntityRegistry::Register<BossEntity>("BossEntity");
    BossEntity* boss = nullptr;
    m_Entities.CreateEntity<UnitEntity, CountingView>(
        "BossEntity", 20001, GameEnum::PoolType::MosnterEntity, "UnitView",
        [&boss](UnitEntity* entity) { boss = dynamic_cast<BossEntity*>(entity); });
    // The pointer is set through dynamic_cast, so the wait ends only when the registry has built a
    // real BossEntity and not the UnitEntity named as the template argument.
    ASSERT_TRUE(RunUntil([&boss] { return boss != nullptr; }));

    testing_support::LogCapture log;
    // Nothing earlier in this test asks for "HudView", so the IsLoading check below would reveal a
    // load started by either of the two refused calls.
    m_Entities.CreateEntity<UnitEntity, CountingView>(
        "NoSuchEntity", 20002, GameEnum::PoolType::MosnterEntity, "HudView", [](UnitEntity*) { FAIL(); });
    // A registered class that is not the kind asked for is refused the same way.
    m_Entities.CreateEntity<KeptEntity, CountingView>("BossEntity", 20003, GameEnum::PoolType::MosnterEntity,
                                                      "HudView", [](KeptEntity*) { FAIL(); });
    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_TRUE(log.HasError("no entity class named \"NoSuchEntity\""));
    EXPECT_FALSE(m_PoolMgr.IsLoading(GameEnum::PoolType::MosnterEntity, "HudView")) << "nothing is spawned";
    // The registry is reached through static calls and is not part of the fixture, so the name is
    // taken out here to keep it from later tests.
    LumoFrameWork::EntityRegistry::Unregister("BossEntity");
}

TEST_F(EntityMgrTest, ADelayedRemovalKeepsTheViewUntilTheEventNamesIt)
{
    UnitEntity* entity = Create(20001);
    ASSERT_NE(entity, nullptr);
    entity->SetDelayDisposeView(true);
    auto* view = static_cast<CountingView*>(entity->View());
    // The false permits a delay and the entity's flag asks for one. Both are needed for the view
    // to stay out.
    m_Entities.RemoveEntity(20001, false);
    // This reads the entity after its removal, so it relies on the manager not freeing the entity
    // inside RemoveEntity.
    EXPECT_TRUE(entity->Disposed());
    EXPECT_EQ(m_Entities.GetEntity(20001), nullptr);
    EXPECT_TRUE(m_PoolMgr.IsHandedOut(view));
    EXPECT_EQ(m_Entities.GetAllDelayDisposeView(), (std::vector<LumoFrameWork::ViewBase*>{view}));

    // The manager listens to this global event. The view named in it goes back to the pool and
    // leaves the waiting list.
    LumoFrameWork::EventManager::DisposeDelayViewEvent.BroadCastEvent(view);
    EXPECT_FALSE(m_PoolMgr.IsHandedOut(view));
    EXPECT_TRUE(m_Entities.GetAllDelayDisposeView().empty());
}

TEST_F(EntityMgrTest, WithoutADelayFlagARemovalThatIsNotAtOnceStillGivesTheViewBack)
{
    UnitEntity* entity = Create(20001);
    ASSERT_NE(entity, nullptr);
    auto* view = static_cast<CountingView*>(entity->View());
    m_Entities.RemoveEntity(20001, false);
    EXPECT_FALSE(m_PoolMgr.IsHandedOut(view));
    EXPECT_TRUE(m_Entities.GetAllDelayDisposeView().empty())
        << "never listed while it may serve another owner";

    // The view serves a new entity; a late event naming it changes nothing.
    UnitEntity* next = Create(20002);
    // The pool lends the same view again. The event below therefore names a view that now belongs
    // to 20002, and acting on it would take the view from its new owner.
    ASSERT_EQ(next->View(), view);
    LumoFrameWork::EventManager::DisposeDelayViewEvent.BroadCastEvent(view);
    EXPECT_TRUE(m_PoolMgr.IsHandedOut(view));
}

TEST_F(EntityMgrTest, AtThePoolsCapTheOldestEntityLetsGoOfItsView)
{
    // This pool reaches its limit with two views out, so the third request has to take over a view
    // in use instead of adding one.
    m_PoolMgr.CreatePool(GameEnum::PoolType::NumberEntity, PoolInitParam(1, 2, true, 2, 15));
    auto make = [this](std::int32_t guid)
    {
        UnitEntity* made = nullptr;
        m_Entities.CreateEntity<UnitEntity, CountingView>(guid, GameEnum::PoolType::NumberEntity,
                                                          "NumberView",
                                                          [&made](UnitEntity* entity) { made = entity; });
        RunUntil([&made] { return made != nullptr; });
        return made;
    };
    UnitEntity* first = make(20001);
    UnitEntity* second = make(20002);
    ASSERT_NE(second, nullptr);
    m_Entities.Update();
    // Saved while the first entity still holds the view, since its View() is null once the third
    // creation has taken it.
    LumoFrameWork::ViewBase* shared = first->View();

    UnitEntity* third = make(20003);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->View(), shared);
    EXPECT_TRUE(first->Disposed());
    EXPECT_EQ(first->View(), nullptr) << "the old owner no longer drives it";
    EXPECT_EQ(m_Entities.GetEntity(20001), nullptr);
    // The reverse lookup must be rewritten for the new owner. A record left from before would
    // return the disposed first entity.
    EXPECT_EQ(m_Entities.GetEntity(static_cast<const IView*>(shared)), third);
    rec.Clear();
    m_Entities.Update();
    // The first entity has also left the live list, so the takeover counts as a full removal and
    // not just as the loss of a view.
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"update:20002", "update:20003"}));
}

TEST_F(EntityMgrTest, PauseAndFreezeReachTheViewUnlessItIsDisposed)
{
    UnitEntity* entity = Create(20001);
    ASSERT_NE(entity, nullptr);
    auto* view = static_cast<CountingView*>(entity->View());
    entity->Pause(true);
    EXPECT_TRUE(view->Paused());
    entity->Freeze(true);
    EXPECT_TRUE(view->Freezed());
    // Dispose clears both flags, so if either call below still reached the view, its flag would be
    // true again. A view waiting for reuse must not pick up the state of its former owner.
    view->Dispose();
    entity->Pause(true);
    entity->Freeze(true);
    EXPECT_FALSE(view->Paused());
    EXPECT_FALSE(view->Freezed());
}

TEST_F(EntityMgrTest, TargetLayersMatchTheEngineLayerByName)
{
    UnitEntity* entity = Create(20001);
    UnitEntity* other = Create(20002);
    ASSERT_NE(other, nullptr);
    entity->AddTargetLayer(GameEnum::Layer::Monster);
    entity->AddTargetLayer(GameEnum::Layer::Drop);
    // Monster is added a second time on purpose: the layers act as a set, so three additions leave
    // two entries.
    entity->AddTargetLayer(GameEnum::Layer::Monster);
    EXPECT_EQ(entity->TargetLayers().size(), 2u);

    other->View()->SetLayer(GameEnum::Layer::Monster);
    EXPECT_TRUE(entity->CheckTargetLayer(other->View()));
    other->View()->SetLayer(GameEnum::Layer::Player);
    EXPECT_FALSE(entity->CheckTargetLayer(other->View()));
    // A missing view matches no layer, so callers may pass on the result of a failed lookup.
    EXPECT_FALSE(entity->CheckTargetLayer(nullptr));
    entity->RemoveTargetLayer(GameEnum::Layer::Drop);
    // The second removal of the same layer does nothing, which leaves Monster as the one entry.
    entity->RemoveTargetLayer(GameEnum::Layer::Drop);
    EXPECT_EQ(entity->TargetLayers().size(), 1u);
    entity->ClearTargetLayer();
    EXPECT_TRUE(entity->TargetLayers().empty());
    // MatchLayer compares an engine layer index with a game layer through the layer's name, so the
    // two sides need not share their numbers.
    EXPECT_TRUE(EntityBase::MatchLayer(engine::LayerMask::NameToLayer("Drop"), GameEnum::Layer::Drop));
    EXPECT_FALSE(EntityBase::MatchLayer(0, GameEnum::Layer::Drop));
}

TEST_F(EntityMgrTest, ColliderLookUpsGoThroughTheRegistryFirst)
{
    UnitEntity* entity = Create(20001);
    UnitEntity* other = Create(20002);
    ASSERT_NE(other, nullptr);
    // Body has a transform of its own, different from the view's. A collider there can lead to the
    // view only once that transform is registered.
    engine::GameObject* body = other->View()->GetGameObject()->Find("Body");
    ASSERT_NE(body, nullptr);
    // The body's transform is not registered and carries no view: nothing.
    EXPECT_EQ(entity->GetViewByCollider(body->GetTransform()), nullptr);
    // The entity that asks is not the owner of the view. The record sits in the shared manager, so
    // one entity can resolve a collider that belongs to another.
    m_Entities.RegisterTrans2View(body->GetTransform(), other->View());
    EXPECT_EQ(entity->GetViewByCollider(body->GetTransform()), other->View());
    // The view's own object is found by its component too.
    EXPECT_EQ(entity->GetViewByCollider(other->View()->GetTransform()), other->View());
}

TEST_F(EntityMgrTest, TheModelOfTheSameGuidIsTakenAtInit)
{
    // A null table is enough here, because TestModel does not read its properties; the cast gives
    // the bare nullptr a definite type.
    auto props = std::make_shared<LumoFrameWork::ModelInitPropBase>(static_cast<const BaseTable*>(nullptr));
    TestModel* model = m_Models.CreateModel<TestModel>(props);
    ASSERT_NE(model, nullptr);
    // The model has to exist before the entity, since the entity looks it up by its own guid
    // during Init.
    UnitEntity* entity = Create(model->Guid());
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->GetModelBase(), model);
    // A fresh guid that no model was created with, so the lookup at Init finds nothing and the
    // entity works without a model.
    UnitEntity* modelless = Create(LumoFrameWork::ModelMgr::GetGuid());
    ASSERT_NE(modelless, nullptr);
    EXPECT_EQ(modelless->GetModelBase(), nullptr);
}

TEST_F(EntityMgrTest, AnEntityKeepingItsViewAcrossScenesDestroysItAtDispose)
{
    KeptEntity* entity = Create<KeptEntity>(20001);
    ASSERT_NE(entity, nullptr);
    // A handle is kept instead of a pointer, because it can still be asked whether the object is
    // alive after the object is destroyed.
    engine::Handle<engine::GameObject> object(entity->View()->GetGameObject());
    m_Entities.RemoveEntity(20001, false);
    // Runs one frame so that a destruction put off to the end of the frame has taken place before
    // the check.
    m_App.RunFrames(1);
    EXPECT_FALSE(object.IsAlive());
}

TEST_F(EntityMgrTest, DisposeDisposesEveryEntityAndGivesWaitingViewsBack)
{
    // The three entities cover the states Dispose has to deal with: one on the live list, one
    // waiting to join it, and one already removed whose view is still out.
    UnitEntity* live = Create(20001);
    m_Entities.Update();
    UnitEntity* pending = Create(20002);
    UnitEntity* delayed = Create(20003);
    ASSERT_NE(delayed, nullptr);
    delayed->SetDelayDisposeView(true);
    LumoFrameWork::ViewBase* delayedView = delayed->View();
    m_Entities.RemoveEntity(20003, false);
    EXPECT_TRUE(m_PoolMgr.IsHandedOut(delayedView));

    ASSERT_NE(live, nullptr);
    ASSERT_NE(pending, nullptr);
    rec.Clear();
    // The registry owns its entities: they are disposed and freed here.
    m_Entities.Dispose();
    // 20003 is missing because it was disposed at its removal, before the log was cleared, and
    // must not be disposed twice. The waiting entity 20002 is hidden just like the live one.
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"hide:20001", "hide:20002"}));
    // Zero includes the delayed view: Dispose gives it back without waiting for the event that
    // would normally release it.
    EXPECT_EQ(m_PoolMgr.HandedOutCount(), 0u);
    EXPECT_EQ(m_Entities.LiveCount(), 0u);
    EXPECT_EQ(m_Entities.GetEntity(20001), nullptr);
}

} // namespace
} // namespace pools_test
