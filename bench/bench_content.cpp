// Content loads and template instantiation: what a screen opening pays.
#include "engine/content/ContentSystem.h"
#include "engine/content/JsonAsset.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// Built by appending: GCC 12 at -O3 warns falsely on "literal" + std::string chains.
std::string AddressOf(int i)
{
    std::string address = "Jsons/T";
    address += std::to_string(i);
    address += ".json";
    return address;
}

// A content folder with `count` small JSON files, made once per process.
class BenchContent
{
public:
    static constexpr int Count = 200;

    // Writes the files and a catalog whose keys come from the same AddressOf the benchmarks call,
    // so both sides agree on each address. The Jsons folder has to exist first, because ofstream
    // creates no directories. Each stream is a temporary that closes at the end of its statement,
    // so the files are complete when the constructor returns.
    BenchContent()
    {
        std::filesystem::create_directories(m_Root / "Jsons");
        std::string catalog = "{ \"entries\": {";
        for (int i = 0; i < Count; ++i)
        {
            const std::string name = AddressOf(i);
            std::ofstream(m_Root / name) << "{ \"rows\": [ { \"Id\": " << i << ", \"Name\": \"row\" } ] }";
            // The comma goes before every entry but the first, which keeps the catalog valid JSON.
            catalog += i ? ",\"" : "\"";
            catalog += name;
            catalog += "\": { \"file\": \"";
            catalog += name;
            catalog += "\", \"type\": \"Json\" }";
        }
        catalog += "} }";
        std::ofstream(m_Root / "catalog.json") << catalog;
    }
    const std::filesystem::path& Root() const { return m_Root.Path(); }

private:
    testing_support::TempFolder m_Root{"bench-content"};
};

const BenchContent& Content()
{
    // Built on the first call and then shared, so the library can run a benchmark function several
    // times without rewriting the files.
    static BenchContent content;
    return content;
}

// The content system logs each Initialize; a benchmark run does not need to hear it.
struct QuietLog
{
    QuietLog()
    {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    ~QuietLog() { engine::Log::ResetSink(); }
};
// A namespace-scope object, so the sink is replaced during static initialization and reset at
// process exit, not around a single benchmark.
const QuietLog quiet;

void BM_LoadAsyncAndPump(benchmark::State& state)
{
    engine::ContentSystem::Initialize(Content().Root());
    std::vector<engine::ContentHandle<engine::JsonAsset>> handles;
    for (auto _ : state)
    {
        // Clearing keeps the vector's capacity, so later rounds don't pay for its growth.
        handles.clear();
        for (int i = 0; i < BenchContent::Count; ++i)
            handles.push_back(engine::ContentSystem::LoadAsync<engine::JsonAsset>(AddressOf(i)));
        // One pump follows all 200 requests, so a round measures the batch, including building the
        // address strings. The handles are released before the next round asks for the same
        // addresses.
        engine::ContentSystem::Pump();
        for (const auto& handle : handles)
            handle.Release();
    }
    state.SetItemsProcessed(state.iterations() * BenchContent::Count);
    engine::ContentSystem::Shutdown();
}
BENCHMARK(BM_LoadAsyncAndPump)->Unit(benchmark::kMillisecond);

// A cached address asked again: the cost of a handle when nothing is read.
void BM_LoadSyncCached(benchmark::State& state)
{
    engine::ContentSystem::Initialize(Content().Root());
    // Held through the whole loop so that the Release in each round never gives back the last
    // handle to this asset.
    auto keep = engine::ContentSystem::LoadSync<engine::JsonAsset>("Jsons/T0.json");
    for (auto _ : state)
    {
        auto handle = engine::ContentSystem::LoadSync<engine::JsonAsset>("Jsons/T0.json");
        benchmark::DoNotOptimize(handle.Result());
        handle.Release();
    }
    keep.Release();
    engine::ContentSystem::Shutdown();
}
BENCHMARK(BM_LoadSyncCached);

// A panel-sized template: 10 rows of 10 cells, each cell with a child.
std::shared_ptr<engine::TemplateAsset> PanelTemplate()
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int r = 0; r < 10; ++r)
    {
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        // Cells sit 100 apart and are 90 wide, so cell 3 starts at 300 with a gap of 10. The
        // explicit array() fixes the type of children, which the JSON library would otherwise
        // infer from the braces.
        for (int c = 0; c < 10; ++c)
            cells.push_back({{"name", std::string("Cell").append(std::to_string(c))},
                             {"transform", {{"anchoredPosition", {c * 100, 0}}, {"sizeDelta", {90, 90}}}},
                             {"children", nlohmann::ordered_json::array({{{"name", "Icon"}}})}});
        rows.push_back({{"name", std::string("Row").append(std::to_string(r))}, {"children", cells}});
    }
    // The tree has 211 nodes: the panel, 10 rows, 100 cells and 100 icons.
    const nlohmann::ordered_json root = {{"name", "Panel"}, {"ui", true}, {"children", rows}};
    return engine::TemplateAsset::FromText(root.dump(), "BenchPanel");
}

void BM_InstantiatePanel(benchmark::State& state)
{
    // Made once before the loop, so building and parsing the JSON text is not timed.
    const auto asset = PanelTemplate();
    for (auto _ : state)
    {
        engine::GameObject* root = engine::Instantiate(*asset);
        benchmark::DoNotOptimize(root);
        // The runtime is reset after each instance with the clock stopped, so only Instantiate
        // counts.
        state.PauseTiming();
        engine::Runtime::Reset();
        state.ResumeTiming();
    }
    // Reports the rate per object in the template, not per panel.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(asset->ObjectCount()));
}
BENCHMARK(BM_InstantiatePanel)->Unit(benchmark::kMicrosecond);

} // namespace
