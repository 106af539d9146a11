/*
 * Checks how content loads are requested, completed, shared and released, against the "basic"
 * fixture folder. LoadAsync queues a request that a later Pump completes, running callbacks in
 * request order; LoadSync completes at once; LoadAhead starts the work early without queueing
 * anything. Handles to one address share a cached asset with a reference count, and the asset is
 * dropped when the count reaches zero. Callbacks write into an event recorder, so most tests
 * compare a list of events after a pump. Initialize and Shutdown bound a session, and handles may
 * outlive theirs.
 */
#include "ContentTestSupport.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/JsonAsset.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Runtime.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using content_test::FixtureRoot;
using engine::ContentHandle;
using engine::ContentStatus;
using engine::ContentSystem;
using engine::JsonAsset;
using engine::TextAsset;

class ContentLoadTest : public content_test::ContentSystemTestBase
{
protected:
    void SetUp() override { ASSERT_TRUE(ContentSystem::Initialize(FixtureRoot("basic"))); }

    // A callback that records "<name>:<status>" when its load completes.
    template <class T> typename ContentHandle<T>::Callback Record(const std::string& name)
    {
        // The name is captured by value because the callback runs after Record has returned. The
        // recorder belongs to the fixture, so it is still there when a pump inside the test calls
        // back.
        return [this, name](const ContentHandle<T>& handle)
        { m_Events.Record(name, handle.Succeeded() ? "ok" : "failed"); };
    }

    testing_support::EventRecorder m_Events;
};

TEST_F(ContentLoadTest, KnownAddressCompletesOnALaterPumpNotInsideTheRequest)
{
    auto handle = ContentSystem::LoadAsync<TextAsset>("Jsons/HeroTable.json");
    handle.OnCompleted(Record<TextAsset>("hero"));
    EXPECT_FALSE(handle.IsDone());
    // A pending load has the status None, the same as a released handle; IsDone tells the two
    // apart.
    EXPECT_EQ(handle.Status(), ContentStatus::None);
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_TRUE(m_Events.Events().empty());
    EXPECT_EQ(ContentSystem::PendingCount(), 1u);

    ContentSystem::Pump();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), ContentStatus::Succeeded);
    ASSERT_NE(handle.Result(), nullptr);
    // The byte-order mark is dropped from the text, kept in the bytes.
    EXPECT_EQ(handle.Result()->Text(), "{\"HeroArray\":[{\"Id\":1,\"Name\":\"勇者\"}]}");
    // The UTF-8 byte-order mark is three bytes long, hence the difference of 3.
    EXPECT_EQ(handle.Result()->GetBytes().size(), handle.Result()->Text().size() + 3);
    EXPECT_EQ(handle.Result()->Address(), "Jsons/HeroTable.json");
    EXPECT_EQ(handle.Result()->Type(), "Text");
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"hero:ok"}));
}

TEST_F(ContentLoadTest, TheFrameLoopPumpsLoads)
{
    auto handle = ContentSystem::LoadAsync<JsonAsset>("Config");
    handle.OnCompleted(Record<JsonAsset>("config"));
    EXPECT_FALSE(handle.IsDone());
    // No Pump is called here: one frame of the runtime has to do it.
    engine::Runtime::Frame(1.0f / 60.0f);
    ASSERT_TRUE(handle.Succeeded());
    EXPECT_EQ(handle.Result()->Json()["speed"], 2.5);
    EXPECT_EQ(m_Events.Count("config:ok"), 1u);
}

// Completion follows the order of the requests, not that of the OnCompleted calls. Both a1 and a2
// ask for the same address, yet a2 keeps its own place at the end instead of completing along with
// a1. The unknown address fails in its turn too, and callbacks of one handle run in the order they
// were added.
TEST_F(ContentLoadTest, CallbacksRunInRequestOrderAcrossAddresses)
{
    auto a1 = ContentSystem::LoadAsync<TextAsset>("Jsons/HeroTable.json");
    auto b = ContentSystem::LoadAsync<JsonAsset>("Config");
    auto unknown = ContentSystem::LoadAsync<TextAsset>("NoSuchAddress");
    auto a2 = ContentSystem::LoadAsync<TextAsset>("Jsons/HeroTable.json");
    // Registered out of request order on purpose.
    a2.OnCompleted(Record<TextAsset>("a2"));
    unknown.OnCompleted(Record<TextAsset>("unknown"));
    b.OnCompleted(Record<JsonAsset>("b"));
    a1.OnCompleted(Record<TextAsset>("a1"));
    a1.OnCompleted(Record<TextAsset>("a1-second"));

    ContentSystem::Pump();
    EXPECT_EQ(m_Events.Events(),
              (std::vector<std::string>{"a1:ok", "a1-second:ok", "b:ok", "unknown:failed", "a2:ok"}));
}

TEST_F(ContentLoadTest, OneCachedAssetAndOneReferenceCountPerAddress)
{
    auto first = ContentSystem::LoadAsync<TextAsset>("Jsons/HeroTable.json");
    auto second = ContentSystem::LoadAsync<TextAsset>("Jsons/HeroTable.json");
    // References are counted from the request on, before anything has been loaded.
    EXPECT_EQ(ContentSystem::ReferenceCount("Jsons/HeroTable.json"), 2);
    ContentSystem::Pump();
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_TRUE(ContentSystem::IsCached("Jsons/HeroTable.json"));

    const auto copy = first; // copies share one reference
    copy.Release();
    // The copy has already given back the shared reference, so this call must not count again: the
    // total goes from 2 to 1, not to 0.
    first.Release();
    EXPECT_EQ(ContentSystem::ReferenceCount("Jsons/HeroTable.json"), 1);
    EXPECT_TRUE(ContentSystem::IsCached("Jsons/HeroTable.json"));
    // A released handle reports done, with the status None and no result, although the asset is
    // still cached for the second handle.
    EXPECT_TRUE(first.IsDone());
    EXPECT_EQ(first.Status(), ContentStatus::None);
    EXPECT_EQ(first.Result(), nullptr);

    // The static form does the same as the handle's own Release. It drops the last reference, and
    // with it the cached asset.
    ContentSystem::Release(second);
    EXPECT_EQ(ContentSystem::ReferenceCount("Jsons/HeroTable.json"), 0);
    EXPECT_FALSE(ContentSystem::IsCached("Jsons/HeroTable.json"));
    second.Release(); // a third release does nothing

    // Dropped at zero: the next load reads the file again.
    auto again = ContentSystem::LoadSync<TextAsset>("Jsons/HeroTable.json");
    ASSERT_TRUE(again.Succeeded());
    EXPECT_EQ(ContentSystem::ReferenceCount("Jsons/HeroTable.json"), 1);
}

// Two requests for one address are pending when one is released. Its reference, its place in the
// queue and its callback go, while the other request completes as usual.
TEST_F(ContentLoadTest, ReleaseBeforeCompletionDropsItsCallbacksOnly)
{
    auto dropped = ContentSystem::LoadAsync<JsonAsset>("Config");
    auto kept = ContentSystem::LoadAsync<JsonAsset>("Config");
    dropped.OnCompleted(Record<JsonAsset>("dropped"));
    kept.OnCompleted(Record<JsonAsset>("kept"));
    dropped.Release();
    EXPECT_TRUE(dropped.IsDone());
    EXPECT_EQ(ContentSystem::ReferenceCount("Config"), 1);
    EXPECT_EQ(ContentSystem::PendingCount(), 1u);

    ContentSystem::Pump();
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"kept:ok"}));
    EXPECT_EQ(dropped.Result(), nullptr);
    dropped.OnCompleted(Record<JsonAsset>("late")); // never called on a released handle
    EXPECT_EQ(m_Events.Count("late:ok"), 0u);
}

// A blocking load does not finish an asynchronous one for the same address early. That one stays
// pending with its callback unrun until the pump, and then gets the asset the blocking load has
// already made.
TEST_F(ContentLoadTest, BlockingLoadWhileAnAsynchronousOneIsPendingSharesTheAsset)
{
    auto pending = ContentSystem::LoadAsync<JsonAsset>("Config");
    pending.OnCompleted(Record<JsonAsset>("async"));
    auto now = ContentSystem::LoadSync<JsonAsset>("Config");
    ASSERT_TRUE(now.IsDone());
    ASSERT_TRUE(now.Succeeded());
    EXPECT_FALSE(pending.IsDone());
    EXPECT_TRUE(m_Events.Events().empty());
    EXPECT_EQ(ContentSystem::ReferenceCount("Config"), 2);

    ContentSystem::Pump();
    ASSERT_TRUE(pending.Succeeded());
    EXPECT_EQ(pending.Result(), now.Result());
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"async:ok"}));
}

TEST_F(ContentLoadTest, WaitForCompletionFinishesOneLoadAtOnce)
{
    auto first = ContentSystem::LoadAsync<JsonAsset>("Config");
    auto second = ContentSystem::LoadAsync<TextAsset>("Jsons/HeroTable.json");
    first.OnCompleted(Record<JsonAsset>("first"));
    second.OnCompleted(Record<TextAsset>("second"));

    // Waiting completes this handle out of turn and runs its callback inside the call; the earlier
    // request stays queued.
    const auto result = second.WaitForCompletion();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(second.IsDone());
    EXPECT_FALSE(first.IsDone());
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"second:ok"}));

    ContentSystem::Pump(); // the waited one is not completed twice
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"second:ok", "first:ok"}));
}

TEST_F(ContentLoadTest, CallbackAddedAfterCompletionRunsAtOnce)
{
    auto handle = ContentSystem::LoadSync<JsonAsset>("Config");
    // The load is already complete, so the callback runs inside OnCompleted without any pump.
    handle.OnCompleted(Record<JsonAsset>("late"));
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"late:ok"}));
}

// A pump does not take up requests made by its own callbacks. A chain of loads, each asked for in
// the callback of the one before, therefore needs one pump per link.
TEST_F(ContentLoadTest, LoadAskedFromACallbackCompletesOnTheNextPump)
{
    // Declared outside the callback so that the handle, and its reference, lives on after the
    // callback returns.
    ContentHandle<TextAsset> inner;
    auto outer = ContentSystem::LoadAsync<JsonAsset>("Config");
    outer.OnCompleted(
        [&](const ContentHandle<JsonAsset>&)
        {
            inner = ContentSystem::LoadAsync<TextAsset>("Jsons/HeroTable.json");
            inner.OnCompleted(Record<TextAsset>("inner"));
        });
    ContentSystem::Pump();
    ASSERT_TRUE(outer.Succeeded());
    EXPECT_FALSE(inner.IsDone());
    ContentSystem::Pump();
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"inner:ok"}));
}

TEST_F(ContentLoadTest, ThrowingCallbackIsLoggedAndTheOthersStillRun)
{
    testing_support::LogCapture log;
    auto first = ContentSystem::LoadAsync<JsonAsset>("Config");
    auto second = ContentSystem::LoadAsync<JsonAsset>("Config");
    // The exception must not leave Pump. It is logged with the address and its text, and both the
    // next callback of this handle and the next request still run.
    first.OnCompleted([](const ContentHandle<JsonAsset>&) { throw std::runtime_error("boom"); });
    first.OnCompleted(Record<JsonAsset>("first-after"));
    second.OnCompleted(Record<JsonAsset>("second"));
    ContentSystem::Pump();
    EXPECT_TRUE(log.HasError("'Config'"));
    EXPECT_TRUE(log.HasError("boom"));
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"first-after:ok", "second:ok"}));
}

TEST_F(ContentLoadTest, ReleasingALaterRequestFromACallbackSkipsIt)
{
    // The request order is second, first, third, in spite of the names: one request completes
    // before the releasing callback and one would come after it.
    auto second = ContentSystem::LoadAsync<TextAsset>("Jsons/HeroTable.json");
    auto first = ContentSystem::LoadAsync<JsonAsset>("Config");
    auto third = ContentSystem::LoadAsync<TextAsset>("Jsons/HeroTable.json");
    first.OnCompleted([&](const ContentHandle<JsonAsset>&) { third.Release(); });
    third.OnCompleted(Record<TextAsset>("third"));
    second.OnCompleted(Record<TextAsset>("second"));
    ContentSystem::Pump();
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"second:ok"}));
    // The reference of the released third request is gone, that of the completed second one
    // remains.
    EXPECT_EQ(ContentSystem::ReferenceCount("Jsons/HeroTable.json"), 1);
}

// The error is logged as soon as the address is asked for, but the handle fails at the next pump
// like any other queued load, so callers see one order of events for good and bad addresses.
TEST_F(ContentLoadTest, UnknownAddressFailsLoggedWithoutAReference)
{
    testing_support::LogCapture log;
    auto handle = ContentSystem::LoadAsync<TextAsset>("Jsons/Nowhere.json");
    handle.OnCompleted(Record<TextAsset>("nowhere"));
    EXPECT_TRUE(log.HasError("unknown address 'Jsons/Nowhere.json'"));
    EXPECT_FALSE(handle.IsDone());
    ContentSystem::Pump();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), ContentStatus::Failed);
    EXPECT_EQ(handle.Result(), nullptr);
    // Waiting on a failed load returns null at once instead of trying again.
    EXPECT_EQ(handle.WaitForCompletion(), nullptr);
    EXPECT_EQ(ContentSystem::ReferenceCount("Jsons/Nowhere.json"), 0);
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"nowhere:failed"}));
    handle.Release();
    EXPECT_FALSE(ContentSystem::LoadSync<TextAsset>("Jsons/Nowhere.json").Succeeded());
}

// The asset's class is checked for each handle, not for the address. One JSON asset is loaded; the
// request for a template fails and the one for text succeeds.
TEST_F(ContentLoadTest, AssetOfAnotherClassFailsThatHandleOnly)
{
    testing_support::LogCapture log;
    auto asTemplate = ContentSystem::LoadAsync<engine::TemplateAsset>("Config");
    auto asText = ContentSystem::LoadAsync<TextAsset>("Config"); // a JsonAsset is a TextAsset
    ContentSystem::Pump();
    EXPECT_EQ(asTemplate.Status(), ContentStatus::Failed);
    EXPECT_TRUE(log.HasError("'Config' holds a 'Json' asset"));
    ASSERT_TRUE(asText.Succeeded());
    EXPECT_EQ(asText.Result()->Text(), "{ \"speed\": 2.5, \"name\": \"config\" }\n");
    // The handle that failed holds no reference, so only the text handle is counted.
    EXPECT_EQ(ContentSystem::ReferenceCount("Config"), 1);
}

// Made ahead on a thread of its own, an asset is the very one the loads take, parsed once,
// whether the load blocks or waits for a pump; the handle that asked only holds the address.
TEST_F(ContentLoadTest, AnAssetMadeAheadIsTheOneTheLoadsTakeParsedOnce)
{
    using engine::TemplateAsset;
    for (const bool blocking : {true, false})
    {
        SCOPED_TRACE(blocking ? "blocking load" : "pumped load");
        // The parse count goes on across rounds, so the check below compares with the value at the
        // start of this round, not with zero.
        const std::size_t before = TemplateAsset::ParseCount("SampleView");
        auto ahead = ContentSystem::LoadAhead<TemplateAsset>("SampleView");
        EXPECT_FALSE(ahead.IsDone());
        EXPECT_EQ(ahead.Result(), nullptr);
        EXPECT_EQ(ContentSystem::PendingCount(), 0u) << "nothing waits for a pump";
        // The handle made ahead counts as one reference, which keeps the address alive until the
        // loads arrive.
        EXPECT_EQ(ContentSystem::ReferenceCount("SampleView"), 1);

        ContentHandle<TemplateAsset> load = blocking ? ContentSystem::LoadSync<TemplateAsset>("SampleView")
                                                     : ContentSystem::LoadAsync<TemplateAsset>("SampleView");
        // Only the second round needs this; the blocking load is complete when it returns.
        if (!blocking) ContentSystem::Pump();
        ASSERT_TRUE(load.Succeeded());
        EXPECT_EQ(load.Result()->Address(), "SampleView");
        const auto again = ContentSystem::LoadSync<TemplateAsset>("SampleView");
        EXPECT_EQ(again.Result(), load.Result());
        // Three requests, one parse: the asset made ahead, the load and the repeated load all
        // share it.
        EXPECT_EQ(TemplateAsset::ParseCount("SampleView"), before + 1);

        // Three handles hold the address, so all three must let go before it leaves the cache.
        // Without that the second round would find the asset cached and parse nothing.
        ahead.Release();
        load.Release();
        again.Release();
        EXPECT_FALSE(ContentSystem::IsCached("SampleView"));
    }
}

TEST_F(ContentLoadTest, WhatCannotBeMadeAheadFailsAsItsLoadDoes)
{
    testing_support::LogCapture log;
    const auto unknown = ContentSystem::LoadAhead<TextAsset>("Nowhere");
    // Unlike LoadAsync, which reports an unknown address at the next pump, LoadAhead is done at
    // once, as nothing is queued.
    EXPECT_TRUE(unknown.IsDone());
    EXPECT_FALSE(unknown.Succeeded());
    EXPECT_TRUE(log.HasError("unknown address 'Nowhere'"));

    // The file exists but does not parse. The test looks for the failure at the load that follows,
    // which must report the same error as a load without preparation.
    auto bad = ContentSystem::LoadAhead<JsonAsset>("BadJson");
    const auto load = ContentSystem::LoadSync<JsonAsset>("BadJson");
    EXPECT_FALSE(load.Succeeded());
    EXPECT_TRUE(log.HasError("'BadJson' is not valid JSON"));
    bad.Release();
    EXPECT_EQ(ContentSystem::ReferenceCount("BadJson"), 0);
    // Forgotten, as any failed load: the next one reads the file again.
    EXPECT_FALSE(ContentSystem::IsCached("BadJson"));
}

TEST_F(ContentLoadTest, AnAssetMadeAheadAndNeverLoadedGoesWithItsHandleOrTheSystem)
{
    using engine::TemplateAsset;
    // Released without any load having asked for it, the asset must not stay in the cache, even if
    // it was still being made.
    auto released = ContentSystem::LoadAhead<TemplateAsset>("SampleView");
    released.Release();
    EXPECT_EQ(ContentSystem::ReferenceCount("SampleView"), 0);
    EXPECT_FALSE(ContentSystem::IsCached("SampleView"));

    // Shut down (and started again) while it may still be making: the next session loads anew.
    const auto held = ContentSystem::LoadAhead<TemplateAsset>("SampleView");
    // The handle is still held here. Shutdown ends its session, so it must not turn out as
    // succeeded later.
    ContentSystem::Shutdown();
    EXPECT_FALSE(held.Succeeded());
    ASSERT_TRUE(ContentSystem::Initialize(FixtureRoot("basic")));
    EXPECT_TRUE(ContentSystem::LoadSync<TemplateAsset>("SampleView").Succeeded());
    // Released after the next session has started, although it belongs to the one before.
    held.Release();
}

TEST_F(ContentLoadTest, BadJsonAndUnknownTypeFailLogged)
{
    testing_support::LogCapture log;
    auto bad = ContentSystem::LoadAsync<JsonAsset>("BadJson");
    // The address is in the catalog, but no loader is registered for its type, so this fails when
    // the pump loads it and not at the request.
    auto mystery = ContentSystem::LoadAsync<TextAsset>("Mystery");
    ContentSystem::Pump();
    EXPECT_EQ(bad.Status(), ContentStatus::Failed);
    EXPECT_EQ(mystery.Status(), ContentStatus::Failed);
    EXPECT_TRUE(log.HasError("'BadJson' is not valid JSON"));
    EXPECT_TRUE(log.HasError("'Mystery' has the unknown asset type 'Hologram'"));
    EXPECT_EQ(ContentSystem::ReferenceCount("BadJson"), 0);
}

// Registers a loader for a type of its own and checks that it receives both the file's bytes and
// the extra settings of the catalog entry.
TEST_F(ContentLoadTest, CustomTypeLoaderSeesBytesAndEntrySettings)
{
    engine::AssetTypeRegistry::Register("Probe",
                                        [](const engine::AssetLoadContext& context)
                                        {
                                            auto text = std::make_shared<TextAsset>(
                                                engine::Bytes(context.bytes.begin(), context.bytes.end()));
                                            // A missing "scale" reads as 0 and gives no asset. The
                                            // load can therefore succeed only if the entry's
                                            // setting of 3 has reached the loader.
                                            return context.entry.settings.value("scale", 0) == 3
                                                       ? std::shared_ptr<engine::Asset>(text)
                                                       : nullptr;
                                        });
    auto handle = ContentSystem::LoadSync<TextAsset>("Probe");
    // Unregistered before the first assertion, since a failed ASSERT leaves the test and the type
    // would stay registered for later ones.
    engine::AssetTypeRegistry::Unregister("Probe");
    ASSERT_TRUE(handle.Succeeded());
    // The loader builds a plain TextAsset and sets no type on it, so the type comes from the
    // catalog entry.
    EXPECT_EQ(handle.Result()->Type(), "Probe");
    EXPECT_NE(handle.Result()->Text().find("speed"), std::string::npos);
}

TEST_F(ContentLoadTest, ExistsAndAddressesOfTypeReadTheCatalog)
{
    EXPECT_TRUE(ContentSystem::Exists("Config"));
    // Addresses are case-sensitive.
    EXPECT_FALSE(ContentSystem::Exists("config"));
    EXPECT_EQ(ContentSystem::AddressesOfType("Template"), (std::vector<std::string>{"SampleView"}));
    // BadJson is listed although its content is broken, because the answer comes from the catalog
    // without reading the files.
    EXPECT_EQ(ContentSystem::AddressesOfType("Json"), (std::vector<std::string>{"BadJson", "Config"}));
}

TEST_F(ContentLoadTest, ShutdownEndsPendingLoadsAsFailedWithoutCallbacks)
{
    auto pending = ContentSystem::LoadAsync<JsonAsset>("Config");
    pending.OnCompleted(Record<JsonAsset>("pending"));
    auto done = ContentSystem::LoadSync<TextAsset>("Jsons/HeroTable.json");
    ContentSystem::Shutdown();
    // Shutdown settles the pending load itself, as failed, so code that polls IsDone does not wait
    // forever.
    EXPECT_TRUE(pending.IsDone());
    EXPECT_EQ(pending.Status(), ContentStatus::Failed);
    // A pump after the shutdown is allowed and must not deliver the callback late.
    ContentSystem::Pump();
    EXPECT_TRUE(m_Events.Events().empty());
    pending.Release();
    done.Release(); // a handle of the old session is safe to release

    // A new session does not see the old one's references.
    ASSERT_TRUE(ContentSystem::Initialize(FixtureRoot("basic")));
    EXPECT_EQ(ContentSystem::ReferenceCount("Jsons/HeroTable.json"), 0);
}

// The system is shut down in the middle of a pump. The load whose callback did it has already
// succeeded and keeps that status; the one queued behind it fails, and its callback does not run.
TEST_F(ContentLoadTest, ShutdownFromACallbackStopsThePump)
{
    auto first = ContentSystem::LoadAsync<JsonAsset>("Config");
    auto second = ContentSystem::LoadAsync<TextAsset>("Jsons/HeroTable.json");
    first.OnCompleted([](const ContentHandle<JsonAsset>&) { ContentSystem::Shutdown(); });
    second.OnCompleted(Record<TextAsset>("second"));
    ContentSystem::Pump();
    EXPECT_TRUE(first.Succeeded());
    EXPECT_EQ(second.Status(), ContentStatus::Failed);
    EXPECT_TRUE(m_Events.Events().empty());
}

TEST(ContentSystemStateTest, LoadsBeforeInitializeFailAtOnceLogged)
{
    // This test has no fixture, so it makes sure that no session is left open by an earlier one.
    engine::ContentSystem::Shutdown();
    testing_support::LogCapture log;
    auto handle = ContentSystem::LoadAsync<TextAsset>("Config");
    // Without a session there is no queue to wait in, so the handle fails inside the request and
    // needs no pump.
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), ContentStatus::Failed);
    EXPECT_TRUE(log.HasError("before the content system is initialised"));
    handle.Release();
    EXPECT_FALSE(ContentSystem::LoadSync<TextAsset>("Config").Succeeded());
}

TEST(ContentSystemStateTest, InitializeFailsOnAMissingFolderOrCatalog)
{
    testing_support::LogCapture log;
    EXPECT_FALSE(ContentSystem::Initialize("/nonexistent/content/folder"));
    EXPECT_TRUE(log.HasError("does not exist"));
    // This folder does exist but has no catalog in it, which is the second way to fail and gives a
    // different message.
    content_test::TempContent empty;
    EXPECT_FALSE(ContentSystem::Initialize(empty.Root()));
    EXPECT_TRUE(log.HasError("cannot be opened"));
    // A failed Initialize leaves no half-started session.
    EXPECT_FALSE(ContentSystem::IsInitialized());
}

TEST(ContentHandleTest, DefaultHandleIsSafeToQuery)
{
    const ContentHandle<TextAsset> handle;
    EXPECT_FALSE(handle.IsValid());
    // An empty handle counts as done, so a loop that waits for it ends; IsValid tells it apart
    // from a finished load.
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), ContentStatus::None);
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_EQ(handle.WaitForCompletion(), nullptr);
    EXPECT_EQ(handle.Address(), "");
    // Adding a callback after completion normally runs it at once. An empty handle also reports
    // done, but here the callback must be dropped.
    handle.OnCompleted([](const ContentHandle<TextAsset>&) { FAIL() << "no callback on an empty handle"; });
    handle.Release();
}

} // namespace
