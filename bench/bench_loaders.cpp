// The asset loader's bookkeeping: what a request costs when its address is already in, and a
// frame that completes a burst of queued requests.
#include "core/assets/AssetBundleLoader.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

std::string AddressOf(int i)
{
    // Index 7 gives "Text/T7", while its file is "Text/7.txt"; the catalog entry ties the two
    // together.
    std::string address = "Text/T";
    address += std::to_string(i);
    return address;
}

// A content folder of `Count` small text files, made once per process.
class LoaderBenchContent
{
public:
    static constexpr int Count = 200;

    LoaderBenchContent()
    {
        std::filesystem::create_directories(m_Root / "Text");
        std::string catalog = "{ \"entries\": {";
        for (int i = 0; i < Count; ++i)
        {
            // The temporary stream closes at the end of the statement, so each file is fully
            // written before the content system is initialized below.
            std::ofstream(m_Root / "Text" / (std::to_string(i) + ".txt")) << "text " << i;
            // JSON allows no trailing comma, so the separator goes before every entry except the
            // first.
            if (i > 0) catalog += ",";
            catalog += "\"" + AddressOf(i) + "\": { \"file\": \"Text/" + std::to_string(i) +
                       ".txt\", \"type\": \"Text\" }";
        }
        catalog += "} }";
        std::ofstream(m_Root / "catalog.json") << catalog;
        // Set before Initialize, so log lines from startup and from the timed loops are dropped
        // instead of adding output cost.
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::ContentSystem::Initialize(m_Root.Path());
    }
    // Runs before m_Root is destroyed, so the content system shuts down while its folder object
    // still exists.
    ~LoaderBenchContent() { engine::ContentSystem::Shutdown(); }

private:
    testing_support::TempFolder m_Root{"bench-loaders"};
};

LoaderBenchContent& Content()
{
    // The first benchmark to call this pays for the setup, ahead of its timed loop; later calls
    // reuse the same folder and catalog.
    static LoaderBenchContent content;
    return content;
}

void BM_LoadAsyncOfALoadedAddress(benchmark::State& state)
{
    Content();
    auto* loader = LumoFrameWork::AssetBundleLoader::Instance();
    // A load taken before timing and given back after the loop, on top of the load and unload pair
    // inside each pass.
    loader->Load<engine::TextAsset>(AddressOf(0));
    std::size_t served = 0;
    for (auto _ : state)
    {
        loader->LoadAsync<engine::TextAsset>(AddressOf(0),
                                             [&served](std::shared_ptr<engine::TextAsset>) { ++served; });
        loader->UnLoadAsset(AddressOf(0));
    }
    benchmark::DoNotOptimize(served);
    loader->UnLoadAsset(AddressOf(0));
}
BENCHMARK(BM_LoadAsyncOfALoadedAddress);

// Every address asked for three times before it is in; one pump completes them all.
void BM_BurstOfQueuedRequests(benchmark::State& state)
{
    Content();
    auto* loader = LumoFrameWork::AssetBundleLoader::Instance();
    // The callbacks capture this by reference, so it is declared outside the loop and outlives
    // each pass.
    std::size_t served = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < LoaderBenchContent::Count; ++i)
            for (int request = 0; request < 3; ++request)
                loader->LoadAsync<engine::TextAsset>(
                    AddressOf(i), [&served](std::shared_ptr<engine::TextAsset>) { ++served; }, request == 0);
        engine::ContentSystem::Pump();
        for (int i = 0; i < LoaderBenchContent::Count; ++i)
        {
            loader->UnLoadAsset(AddressOf(i));
            loader->UnLoadAsset(AddressOf(i));
        }
    }
    // Counts requests, not addresses: 200 addresses asked for 3 times make 600 items per pass.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * LoaderBenchContent::Count * 3);
    benchmark::DoNotOptimize(served);
}
BENCHMARK(BM_BurstOfQueuedRequests);

} // namespace
