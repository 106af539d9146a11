/*
 * Drives the asset loader through its public calls against real files in a content folder and pins
 * down how it counts uses per address. Asynchronous loads finish in the frame loop, so those tests
 * run frames before they look at results, while blocking loads answer at once. The loader counts
 * requests, whereas the content system counts the one handle that those requests share, so the
 * tests read both numbers. When the last use is given back, the loader's record and the cached
 * asset must go together.
 */
#include "core/assets/AssetBundleLoader.h"

#include "support/TempContentFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/JsonAsset.h"
#include "engine/content/TextAsset.h"
#include "support/EventRecorder.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{

using LumoFrameWork::AssetBundleLoader;
using TextPtr = std::shared_ptr<engine::TextAsset>;

// Members are built in declaration order and destroyed in reverse, so the app exists before the
// content folder and outlives it.
class AssetBundleLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The "broken" entry names a file that the constructor does not write, so its address is
        // known but its load fails. If Start fails, the fatal assertion leaves SetUp before the
        // loader is fetched and the test body does not run.
        ASSERT_TRUE(m_Content.Start(R"("a": { "file": "a.txt", "type": "Text" },
                                       "b": { "file": "b.txt", "type": "Text" },
                                       "cfg": { "file": "cfg.json", "type": "Json" },
                                       "broken": { "file": "missing.txt", "type": "Text" })"));
        m_Loader = AssetBundleLoader::Instance();
    }

    // Files first: the catalog is read at Start, the files at load time.
    AssetBundleLoaderTest()
    {
        m_Content.WriteFile("a.txt", "alpha");
        m_Content.WriteFile("b.txt", "beta");
        m_Content.WriteFile("cfg.json", R"({"x": 1})");
    }

    testing_support::HeadlessApp m_App;
    testing_support::TempContentFolder m_Content;
    // Borrowed from Instance(), not owned: the loader lives on a game object, and destroying that
    // object leaves this pointer dangling.
    AssetBundleLoader* m_Loader = nullptr;
    // Two recorded words are joined by a colon, as in "first:alpha"; a single word is stored
    // alone.
    testing_support::EventRecorder m_Events;
};

TEST_F(AssetBundleLoaderTest, ThreeWaitingRequestsAreCalledBackInOrderAndCounted)
{
    // The name is captured by value because the callbacks run in a later frame, when the loop
    // variable is gone.
    for (const char* who : {"first", "second", "third"})
        m_Loader->LoadAsync<engine::TextAsset>("a", [this, who](TextPtr text)
                                               { m_Events.Record(who, text ? text->Text() : "none"); });

    EXPECT_TRUE(m_Loader->IsLoading("a"));
    // Uses are counted when the request is made, not when it completes: three requests give 3
    // here, before anything has loaded.
    EXPECT_EQ(m_Loader->RefCount("a"), 3);
    EXPECT_EQ(engine::ContentSystem::ReferenceCount("a"), 1) << "one load for all three";
    EXPECT_TRUE(m_Events.Events().empty());

    m_App.RunFrames(1);

    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"first:alpha", "second:alpha", "third:alpha"}));
    EXPECT_FALSE(m_Loader->IsLoading("a"));
    EXPECT_EQ(m_Loader->RefCount("a"), 3);
}

TEST_F(AssetBundleLoaderTest, RequestAfterCompletionIsServedInsideTheCall)
{
    m_Loader->LoadAsync<engine::TextAsset>("a", [](TextPtr) {});
    m_App.RunFrames(1);

    // No frame runs between this request and the check, so the flag can turn true only if
    // LoadAsync itself calls back.
    bool called = false;
    m_Loader->LoadAsync<engine::TextAsset>("a", [&called](TextPtr text)
                                           { called = text && text->Text() == "alpha"; });
    EXPECT_TRUE(called);
    EXPECT_EQ(m_Loader->RefCount("a"), 2);
}

TEST_F(AssetBundleLoaderTest, BlockingLoadWhileAsynchronousOneRunsGivesNothing)
{
    testing_support::LogCapture log;
    std::string asyncText;
    m_Loader->LoadAsync<engine::TextAsset>("a", [&asyncText](TextPtr text) { asyncText = text->Text(); });

    // A blocking load does not wait for a running asynchronous one: it logs an error and returns
    // null, and the count stays at the 1 of the asynchronous request.
    EXPECT_EQ(m_Loader->Load<engine::TextAsset>("a"), nullptr);
    EXPECT_EQ(m_Loader->RefCount("a"), 1) << "the refused blocking load counts nothing";
    EXPECT_TRUE(log.HasError("still loading"));

    m_App.RunFrames(1);
    EXPECT_EQ(asyncText, "alpha") << "the asynchronous request still completes";

    // With the load finished, the same call succeeds and adds its use, 1 + 1 = 2.
    const TextPtr now = m_Loader->Load<engine::TextAsset>("a");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Text(), "alpha");
    EXPECT_EQ(m_Loader->RefCount("a"), 2);
}

TEST_F(AssetBundleLoaderTest, BlockingLoadOfANewAddressLoadsAtOnce)
{
    const TextPtr text = m_Loader->Load<engine::TextAsset>("b");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "beta");
    EXPECT_EQ(m_Loader->RefCount("b"), 1);

    // A later asynchronous request finds it done.
    bool called = false;
    m_Loader->LoadAsync<engine::TextAsset>("b", [&called](TextPtr t) { called = t != nullptr; });
    EXPECT_TRUE(called);
    EXPECT_EQ(m_Loader->RefCount("b"), 2);
}

TEST_F(AssetBundleLoaderTest, UnloadGivesUsesBackAndReleasesAtZero)
{
    m_Loader->Load<engine::TextAsset>("a");
    m_Loader->Load<engine::TextAsset>("a");
    ASSERT_EQ(m_Loader->RefCount("a"), 2);

    // The count goes from 2 to 1, so the record and the cached asset both stay.
    m_Loader->UnLoadAsset("a");
    EXPECT_TRUE(m_Loader->IsRecorded("a"));
    EXPECT_TRUE(engine::ContentSystem::IsCached("a"));

    m_Loader->UnLoadAsset("a");
    EXPECT_FALSE(m_Loader->IsRecorded("a"));
    EXPECT_FALSE(engine::ContentSystem::IsCached("a")) << "the handle was released";

    m_Loader->UnLoadAsset("a"); // a third does nothing
    m_Loader->UnLoadAsset("never-loaded");
    EXPECT_EQ(m_Loader->RecordedCount(), 0u);
}

TEST_F(AssetBundleLoaderTest, AutoUnloadReleasesAFreshAddressAfterItsCallbacks)
{
    TextPtr kept;
    // The count goes from 1 to 0 once the callback has run, which drops the record and the cache
    // entry. The copied shared pointer keeps the asset itself alive for the checks below.
    m_Loader->LoadAsync<engine::TextAsset>(
        "a", [&kept](TextPtr text) { kept = text; }, true);
    m_App.RunFrames(1);

    ASSERT_NE(kept, nullptr) << "the callback still got the asset";
    EXPECT_FALSE(m_Loader->IsRecorded("a"));
    EXPECT_FALSE(engine::ContentSystem::IsCached("a"));

    // The next request loads it anew.
    m_Loader->LoadAsync<engine::TextAsset>("a", [](TextPtr) {});
    // Still loading means the request was not served from a leftover record, which would have
    // answered inside the call.
    EXPECT_TRUE(m_Loader->IsLoading("a"));
}

TEST_F(AssetBundleLoaderTest, AutoUnloadKeepsTheUsesOfOtherRequests)
{
    m_Loader->LoadAsync<engine::TextAsset>(
        "a", [](TextPtr) {}, true);
    m_Loader->LoadAsync<engine::TextAsset>("a", [](TextPtr) {});
    m_App.RunFrames(1);
    // Two requests make 2 and the first gives its own use back, 2 - 1 = 1. Dropping the record
    // outright would take the asset from the second request.
    EXPECT_EQ(m_Loader->RefCount("a"), 1);

    // Asked on a done address, autoUnload still gives its own use back.
    m_Loader->LoadAsync<engine::TextAsset>(
        "a", [](TextPtr) {}, true);
    // The count goes from 1 to 2 and back to 1.
    EXPECT_EQ(m_Loader->RefCount("a"), 1);
    EXPECT_TRUE(m_Loader->IsRecorded("a"));
}

TEST_F(AssetBundleLoaderTest, FailureReachesEveryRequestThatAsksAndIsNotKept)
{
    testing_support::LogCapture log;
    int completed = 0;
    m_Loader->LoadAsync<engine::TextAsset>(
        "broken", [&completed](TextPtr) { ++completed; }, false,
        [this] { m_Events.Record("failed", "first"); });
    // This request passes no failure callback, so it hears nothing at all: completion callbacks
    // are not called with null when a load fails.
    m_Loader->LoadAsync<engine::TextAsset>("broken", [&completed](TextPtr) { ++completed; });
    m_Loader->LoadAsync<engine::TextAsset>(
        "broken", [&completed](TextPtr) { ++completed; }, false,
        [this] { m_Events.Record("failed", "third"); });
    m_App.RunFrames(1);

    EXPECT_EQ(completed, 0);
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"failed:first", "failed:third"}));
    // The record goes with all three uses, so callers have nothing to unload after a failure, and
    // a later request starts a new load instead of repeating the old result.
    EXPECT_FALSE(m_Loader->IsRecorded("broken"));
    EXPECT_EQ(m_Loader->RefCount("broken"), 0);
    EXPECT_GE(log.ErrorCount(), 1u) << "the content system names the failing file";

    // Once the file is there, the next request loads it.
    m_Content.WriteFile("missing.txt", "late");
    std::string text;
    m_Loader->LoadAsync<engine::TextAsset>("broken", [&text](TextPtr t) { text = t ? t->Text() : ""; });
    m_App.RunFrames(1);
    EXPECT_EQ(text, "late");
}

TEST_F(AssetBundleLoaderTest, UnknownAddressFailsWithoutCallingBack)
{
    testing_support::LogCapture log;
    bool completed = false;
    bool failed = false;
    m_Loader->LoadAsync<engine::TextAsset>(
        "nowhere", [&completed](TextPtr) { completed = true; }, false, [&failed] { failed = true; });
    // The flags are read after a frame, so the test does not settle whether the failure is
    // reported inside the call or later.
    m_App.RunFrames(1);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(log.HasError("nowhere"));
    EXPECT_EQ(m_Loader->Load<engine::TextAsset>("nowhere"), nullptr);
    EXPECT_FALSE(m_Loader->IsRecorded("nowhere"));
}

TEST_F(AssetBundleLoaderTest, WrongAssetClassIsLoggedAndGivesNothing)
{
    testing_support::LogCapture log;
    bool gotNull = false;
    std::string asText;
    m_Loader->LoadAsync<engine::TextAsset>("a", [&asText](TextPtr text) { asText = text->Text(); });
    // Joins the load begun for the text request. The load succeeds but the class does not match,
    // so the completion callback does run, with null; the count goes from 2 back to 1.
    m_Loader->LoadAsync<engine::AudioClip>("a", [&gotNull](std::shared_ptr<engine::AudioClip> clip)
                                           { gotNull = clip == nullptr; });
    m_App.RunFrames(1);

    EXPECT_EQ(asText, "alpha");
    EXPECT_TRUE(gotNull) << "the request for another class is told, not forgotten";
    EXPECT_TRUE(log.HasError("'a' holds a"));
    EXPECT_EQ(m_Loader->RefCount("a"), 1) << "the refused request gave its use back";

    EXPECT_EQ(m_Loader->Load<engine::AudioClip>("a"), nullptr);
    EXPECT_EQ(m_Loader->RefCount("a"), 1);

    // A subclass serves a request for its base class.
    EXPECT_NE(m_Loader->Load<engine::TextAsset>("cfg"), nullptr);
    // The first request for "cfg" asked for the base class, yet this one succeeds: the class of
    // the loaded asset decides, not the class it was first requested as.
    EXPECT_NE(m_Loader->Load<engine::JsonAsset>("cfg"), nullptr);
    EXPECT_EQ(m_Loader->RefCount("cfg"), 2);
}

TEST_F(AssetBundleLoaderTest, AFailingCallbackDoesNotStopTheOthers)
{
    testing_support::LogCapture log;
    // The exception is caught around this one callback and its text ends up in the log, so the
    // next callback in the list still runs.
    m_Loader->LoadAsync<engine::TextAsset>("a", [](TextPtr) { throw std::runtime_error("boom"); });
    m_Loader->LoadAsync<engine::TextAsset>("a", [this](TextPtr) { m_Events.Record("second"); });
    m_App.RunFrames(1);
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"second"}));
    EXPECT_TRUE(log.HasError("action通知异常-->boom"));
}

TEST_F(AssetBundleLoaderTest, CallbackMayUnloadAndReloadTheAddress)
{
    m_Loader->LoadAsync<engine::TextAsset>("a",
                                           [this](TextPtr)
                                           {
                                               // This unload takes the count from 1 to 0 while the
                                               // loader is still running the address's callbacks,
                                               // so the loader must not depend on the record
                                               // surviving a callback. The request that follows
                                               // starts a fresh load, which is why two frames are
                                               // run, and the final count of 1 is its use.
                                               m_Loader->UnLoadAsset("a");
                                               m_Loader->LoadAsync<engine::TextAsset>(
                                                   "a", [this](TextPtr t)
                                                   { m_Events.Record("again", t->Text()); });
                                           });
    m_App.RunFrames(2);
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"again:alpha"}));
    EXPECT_EQ(m_Loader->RefCount("a"), 1);
}

TEST_F(AssetBundleLoaderTest, UnloadWhileLoadingDropsTheLoad)
{
    bool called = false;
    m_Loader->LoadAsync<engine::TextAsset>("a", [&called](TextPtr) { called = true; });
    // Gives back the sole use before the load is done; the callback is then dropped, not called
    // with null.
    m_Loader->UnLoadAsset("a");
    m_App.RunFrames(1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(m_Loader->IsRecorded("a"));
    EXPECT_FALSE(engine::ContentSystem::IsCached("a"));
}

TEST_F(AssetBundleLoaderTest, DestroyingTheLoaderReleasesEverything)
{
    m_Loader->Load<engine::TextAsset>("a");
    // "b" is still loading with two uses when the loader is destroyed, while "a" is finished, so
    // both states are covered.
    m_Loader->LoadAsync<engine::TextAsset>("b", [](TextPtr) {});
    m_Loader->LoadAsync<engine::TextAsset>("b", [](TextPtr) {});
    EXPECT_TRUE(m_Loader->GetGameObject()->IsKeptAcrossLoads());
    // The handle can be asked whether the loader is alive after its destruction, when the raw
    // pointer may no longer be followed.
    const engine::Handle<AssetBundleLoader> handle(m_Loader);

    engine::GameObject::Destroy(m_Loader->GetGameObject());
    m_App.RunFrames(1);

    ASSERT_FALSE(handle.IsAlive());
    EXPECT_EQ(engine::ContentSystem::ReferenceCount("a"), 0);
    EXPECT_EQ(engine::ContentSystem::ReferenceCount("b"), 0);
    EXPECT_FALSE(engine::ContentSystem::IsCached("a"));
    EXPECT_NE(AssetBundleLoader::Instance(), nullptr) << "a new one is made on the next use";
}

} // namespace
