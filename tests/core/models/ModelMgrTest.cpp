/*
 * Checks how ModelMgr makes, finds and removes models. For each model it draws a guid from a
 * counter shared by the whole program, injects the model, calls Init and then raises the typed,
 * the global and the record's own event; a group adds one event at the end. Models and listeners
 * write to one EventRecorder, so the tests compare the order of steps as a list of strings. The
 * last test uses a model with a fixed guid to force a key collision.
 */
#include "core/events/EventManager.h"
#include "core/injection/Context.h"
#include "core/models/ModelMgr.h"

#include "support/EventRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

using LumoFrameWork::DataBase;
using LumoFrameWork::ModelBase;
using LumoFrameWork::ModelInitPropBase;
using LumoFrameWork::ModelMgr;
using testing_support::EventRecorder;

// Models are made inside the manager and cannot be handed a recorder, so they reach it through
// this pointer. It must be set whenever a UnitModel is initialised or disposed.
EventRecorder* g_Rec = nullptr;

struct Shared
{
};

class UnitModel : public ModelBase, public Injection::IInjectable
{
public:
    void InjectMembers(Injection::Injector& injector) override { injector.Member(m_Shared); }
    void Dispose() override
    {
        ++disposed;
        g_Rec->Record("dispose", guid);
    }
    bool Disposed() const override { return disposed > 0; }
    void SetDisposed(bool value) override { disposed = value ? 1 : 0; }
    void Init(std::int32_t newGuid, const std::shared_ptr<ModelInitPropBase>&) override
    {
        guid = newGuid;
        // Gives "init:1" when the member was injected before Init ran, and "init:0" if the order
        // were reversed.
        g_Rec->Record("init", m_Shared != nullptr);
    }
    Shared* m_Shared = nullptr;
    int disposed = 0;
};

// Behaves like UnitModel but is a type of its own, which the lookup by exact type and
// RemoveAllModel need.
class OtherModel : public UnitModel
{
};

class Record : public DataBase
{
};

class ModelMgrTest : public ::testing::Test
{
protected:
    ModelMgrTest()
    {
        g_Rec = &rec;
        context.Install(&shared);
        Injection::Injector injector(context);
        // Must come before Init, which without a context logs an error and leaves the models
        // uninjected, as the guard test further down relies on.
        injector.Inject(&mgr);
        mgr.Init();
    }
    ~ModelMgrTest() override
    {
        // Disposes the models that are left, and each UnitModel then writes to g_Rec, so the
        // pointer is cleared only afterwards.
        mgr.Dispose();
        g_Rec = nullptr;
    }

    // Members are destroyed in reverse order, so the manager goes first and the recorder last.
    EventRecorder rec;
    Shared shared;
    Injection::Context context;
    ModelMgr mgr;
};

TEST_F(ModelMgrTest, GuidsRunFromTenThousandForEveryUser)
{
    // Guids are shared by the whole run; this suite's first draw is the first of the program
    // only when it runs alone, so compare steps.
    const std::int32_t first = ModelMgr::GetGuid();
    // If first is 10000, the next draw is 10001, the model gets 10002, the refused call takes
    // none, and the draws after it are 10003 and, past Dispose, 10004.
    EXPECT_GE(first, 10000);
    EXPECT_EQ(ModelMgr::GetGuid(), first + 1);
    UnitModel* m = mgr.CreateModel<UnitModel>(std::make_shared<ModelInitPropBase>(nullptr));
    EXPECT_EQ(m->Guid(), first + 2);
    EXPECT_EQ(mgr.CreateModel<UnitModel>(nullptr), nullptr) << "no props, no guid used";
    EXPECT_EQ(ModelMgr::GetGuid(), first + 3);
    mgr.Dispose();
    EXPECT_EQ(ModelMgr::GetGuid(), first + 4) << "disposal does not reset the counter";
}

TEST_F(ModelMgrTest, GroupCreationRaisesEventsInOrder)
{
    auto perType = LumoFrameWork::EventManagerOf<UnitModel>::ModelCreateEvent.Subscribe(
        [&](UnitModel* m) { rec.Record("typed", m->Guid() > 0); });
    auto global =
        LumoFrameWork::EventManager::ModelCreateEvent.Subscribe([&](ModelBase*) { rec.Record("global"); });
    auto group = LumoFrameWork::EventManagerOf<UnitModel>::ModelGroupCreateEvent.Subscribe(
        [&](const std::vector<UnitModel*>& models) { rec.Record("group", models.size()); });
    std::vector<std::shared_ptr<ModelInitPropBase>> props;
    for (int i = 0; i < 3; ++i)
    {
        auto record = std::make_shared<Record>();
        // The index i in the entry shows that each model was matched with its own props and that
        // they were handled in the order given.
        record->ModelInitEvent.Add([this, i](ModelBase*) { rec.Record("record", i); });
        props.push_back(std::make_shared<ModelInitPropBase>(record));
    }
    const auto models = mgr.CreateModels<UnitModel>(props);
    // The events are static and the handlers capture this test by reference, so they are released
    // before a failing ASSERT could leave the function.
    perType->Release();
    global->Release();
    group->Release();
    ASSERT_EQ(models.size(), 3u);
    std::vector<std::string> expected;
    // Each model is finished before the next one starts: init:1, typed:1, global, record:0, then
    // the same up to record:2. With group:3 at the end that makes 13 entries.
    for (int i = 0; i < 3; ++i)
        for (const std::string& e : {std::string("init:1"), std::string("typed:1"), std::string("global"),
                                     "record:" + std::to_string(i)})
            expected.push_back(e);
    expected.push_back("group:3");
    EXPECT_EQ(rec.Events(), expected);
}

TEST_F(ModelMgrTest, LookupRemovalAndExactKeys)
{
    UnitModel* a = mgr.CreateModel<UnitModel>(std::make_shared<ModelInitPropBase>(nullptr));
    OtherModel* b = mgr.CreateModel<OtherModel>(std::make_shared<ModelInitPropBase>(nullptr));
    EXPECT_EQ(mgr.GetModel<UnitModel>(static_cast<float>(a->Guid())), a);
    EXPECT_EQ(mgr.GetModel<OtherModel>(a->Guid()), nullptr) << "the caller names the real type";
    EXPECT_EQ(mgr.GetModel<OtherModel>(b->Guid()), b);
    // Drops the init entries, so the list below holds only what the removal causes.
    rec.Clear();
    // Copied before the removal, because the model is not to be read afterwards.
    const std::int32_t guid = a->Guid();
    // The float and the integer form lead to the same key, so the second call finds nothing and
    // only one dispose is recorded.
    mgr.RemoveModel(static_cast<float>(guid));
    mgr.RemoveModel(guid); // already gone: nothing
    EXPECT_EQ(mgr.GetModel<UnitModel>(guid), nullptr);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"dispose:" + std::to_string(guid)}));
    mgr.RemoveAllModel<OtherModel>();
    EXPECT_EQ(mgr.ModelCount(), 0u);
}

TEST(ModelMgrKeyTest, GuidsPastFloatPrecisionDoNotCollide)
{
    // 16,777,217 and 16,777,216 are one float, but two integer keys.
    EXPECT_EQ(static_cast<float>(16777217), static_cast<float>(16777216));
    // Floats of this size are 2 apart, so these are neighbouring values and must still give
    // different keys.
    EXPECT_NE(ModelMgr::KeyOf(16777216.0f), ModelMgr::KeyOf(16777218.0f));
    EXPECT_EQ(ModelMgr::KeyOf(10000.0f), 10000);
}

} // namespace

namespace
{

// A model that ignores the guid it is given.
class StubbornModel : public LumoFrameWork::ModelBase
{
public:
    void Dispose() override { ++disposed; }
    bool Disposed() const override { return disposed > 0; }
    void SetDisposed(bool) override {}
    // Every instance ends up with guid 7 whatever it was given, so the second model collides with
    // the first.
    void Init(std::int32_t, const std::shared_ptr<LumoFrameWork::ModelInitPropBase>&) override { guid = 7; }
    int disposed = 0;
};

TEST(ModelMgrGuardTest, ATakenGuidIsRefusedNotReplaced)
{
    LumoFrameWork::ModelMgr mgr;
    testing_support::LogCapture log;
    mgr.Init(); // no context: logged, models made uninjected
    auto* first = mgr.CreateModel<StubbornModel>(std::make_shared<LumoFrameWork::ModelInitPropBase>(nullptr));
    EXPECT_EQ(mgr.CreateModel<StubbornModel>(std::make_shared<LumoFrameWork::ModelInitPropBase>(nullptr)),
              nullptr);
    // The entry is found under 7, so the manager files a model by the guid it has after Init, not
    // by the one that was drawn for it.
    EXPECT_EQ(mgr.GetModel<StubbornModel>(7), first);
    // One error comes from Init without a context, the other from the refused second model.
    EXPECT_EQ(log.ErrorCount(), 2u);
    mgr.Dispose();
}

} // namespace
