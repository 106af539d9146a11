/*
 * Checks how the asset manager maps load types to loaders, and how the resources loader differs
 * from the counting bundle loader. The manager creates a loader on the first request for a type
 * and keeps it in InstanceMap, but the loaders are engine components that can die without it,
 * through Dispose or a runtime reset. The later tests use the resources loader directly, where a
 * single unload releases an address however often it was requested.
 */
#include "core/assets/AssetMgr.h"

#include "core/assets/AssetBundleLoader.h"
#include "support/TempContentFolder.h"
#include "core/assets/ResourcesLoader.h"
#include "engine/content/TextAsset.h"
#include "engine/core/GameObject.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using LumoFrameWork::AssetBundleLoader;
using LumoFrameWork::AssetMgr;
using LumoFrameWork::ResourcesLoader;
using TextPtr = std::shared_ptr<engine::TextAsset>;

TEST(AssetMgrTest, HandsOutOneLoaderPerType)
{
    // Declared before the manager, so the app is still there when the manager is destroyed.
    testing_support::HeadlessApp app;
    AssetMgr assets;
    auto* bundles = assets.GetLoader(AssetMgr::LoadType::AssetBundle);
    EXPECT_NE(dynamic_cast<AssetBundleLoader*>(bundles), nullptr);
    EXPECT_EQ(assets.GetLoader(AssetMgr::LoadType::AssetBundle), bundles);
    // GetLoader returns the interface pointer, so the singleton is cast to the same type before
    // the two are compared.
    EXPECT_EQ(bundles, static_cast<LumoFrameWork::IResLoader*>(AssetBundleLoader::Instance()));

    auto* resources = assets.GetLoader(AssetMgr::LoadType::Resource);
    EXPECT_NE(dynamic_cast<ResourcesLoader*>(resources), nullptr);
    // The value 7 falls back to the resources loader but gets a map entry of its own, so two
    // loaders fill three entries.
    EXPECT_EQ(assets.GetLoader(static_cast<AssetMgr::LoadType>(7)), resources) << "any other value";
    EXPECT_EQ(assets.InstanceMap.size(), 3u);
}

TEST(AssetMgrTest, SecondRegistrationOfATypeFails)
{
    testing_support::HeadlessApp app;
    testing_support::LogCapture log;
    AssetMgr assets;
    EXPECT_TRUE(assets.InitLoadType(AssetMgr::LoadType::AssetBundle));
    EXPECT_FALSE(assets.InitLoadType(AssetMgr::LoadType::AssetBundle));
    EXPECT_TRUE(log.HasError("already has its loader"));
}

TEST(AssetMgrTest, DisposeDestroysTheLoadersAndALaterRequestMakesNewOnes)
{
    testing_support::HeadlessApp app;
    AssetMgr assets;
    auto* first = dynamic_cast<AssetBundleLoader*>(assets.GetLoader(AssetMgr::LoadType::AssetBundle));
    ASSERT_NE(first, nullptr);
    const engine::Handle<AssetBundleLoader> firstHandle(first);

    // The map is emptied at once; the loader's end is checked after a frame has run.
    assets.Dispose();
    EXPECT_TRUE(assets.InstanceMap.empty());
    app.RunFrames(1);
    EXPECT_FALSE(firstHandle.IsAlive());

    auto* second = assets.GetLoader(AssetMgr::LoadType::AssetBundle);
    EXPECT_NE(second, nullptr);
    // Liveness is checked through a handle. Comparing the new pointer with the old one would prove
    // little, as a new object may be given the same address.
    EXPECT_TRUE(engine::Handle<AssetBundleLoader>(dynamic_cast<AssetBundleLoader*>(second)).IsAlive());
}

TEST(AssetMgrTest, ALoaderGoneWithTheRuntimeIsRegisteredAnew)
{
    testing_support::HeadlessApp app;
    AssetMgr assets;
    assets.GetLoader(AssetMgr::LoadType::AssetBundle);
    // The reset ends the loader behind the manager's back while its map entry remains. GetLoader
    // therefore has to test whether the stored component is alive and register the type again if
    // it is not.
    engine::Runtime::Reset();
    auto* loader = assets.GetLoader(AssetMgr::LoadType::AssetBundle);
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(assets.InstanceMap.at(AssetMgr::LoadType::AssetBundle).component.IsAlive());
}

TEST(ResourcesLoaderTest, SharesOneLoadWithoutCountsAndReleasesOnTheFirstUnload)
{
    testing_support::HeadlessApp app;
    testing_support::TempContentFolder content;
    content.WriteFile("a.txt", "alpha");
    ASSERT_TRUE(content.Start(R"("a": { "file": "a.txt", "type": "Text" })"));
    ResourcesLoader* loader = ResourcesLoader::Instance();

    int calls = 0;
    // The counter rises only for a non-null asset, so 2 means that both callbacks received it.
    loader->LoadAsync<engine::TextAsset>("a", [&calls](TextPtr text) { calls += text ? 1 : 0; });
    loader->LoadAsync<engine::TextAsset>("a", [&calls](TextPtr text) { calls += text ? 1 : 0; });
    EXPECT_EQ(engine::ContentSystem::ReferenceCount("a"), 1);
    app.RunFrames(1);
    EXPECT_EQ(calls, 2);

    ASSERT_NE(loader->Load<engine::TextAsset>("a"), nullptr);
    // Two asynchronous requests and one blocking load came before, yet this one call drops the
    // record and the cached asset. Callers that share an address here must agree on who unloads
    // it.
    loader->UnLoadAsset("a");
    EXPECT_FALSE(loader->IsRecorded("a"));
    EXPECT_FALSE(engine::ContentSystem::IsCached("a"));
}

TEST(ResourcesLoaderTest, AutoUnloadReleasesAtOnce)
{
    testing_support::HeadlessApp app;
    testing_support::TempContentFolder content;
    content.WriteFile("a.txt", "alpha");
    ASSERT_TRUE(content.Start(R"("a": { "file": "a.txt", "type": "Text" })"));
    ResourcesLoader* loader = ResourcesLoader::Instance();
    bool got = false;
    loader->LoadAsync<engine::TextAsset>(
        "a", [&got](TextPtr text) { got = text != nullptr; }, true);
    app.RunFrames(1);
    EXPECT_TRUE(got);
    EXPECT_FALSE(loader->IsRecorded("a"));
}

// The name is what follows the last slash: the whole text if there is none, and an empty string if
// the path ends in one.
TEST(ResourcesLoaderTest, GetNameTakesTheLastPart)
{
    EXPECT_EQ(ResourcesLoader::GetName("UI/Panels/ShopPanel"), "ShopPanel");
    EXPECT_EQ(ResourcesLoader::GetName("ShopPanel"), "ShopPanel");
    EXPECT_EQ(ResourcesLoader::GetName("UI/"), "");
}

} // namespace
