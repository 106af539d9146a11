// The configuration tables: loading every table of the real content from cold, and row lookups
// by id as the game makes them all the time.
#include "core/assets/AssetMgr.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tables/TableManager.h"
#include "tables/rows/LanguagesTable.h"
#include "tables/rows/RewardTable.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A table manager over the real content with its own AssetMgr, as the world makes them.
class Tables
{
public:
    Tables()
    {
        m_Context.Install(&m_AssetMgr);
        Injection::Injector injector(m_Context);
        m_Tables.InjectMembers(injector);
        m_Tables.Init();
    }
    ~Tables()
    {
        m_Tables.Dispose();
        m_AssetMgr.Dispose();
        engine::Runtime::Reset();
    }

    TableManager& Get() { return m_Tables; }

private:
    LumoFrameWork::AssetMgr m_AssetMgr;
    Injection::Context m_Context;
    TableManager m_Tables;
};

bool StartContent(benchmark::State& state)
{
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    if (engine::ContentSystem::Initialize(GAME_CONTENT_DIR)) return true;
    state.SkipWithError("no content at " GAME_CONTENT_DIR);
    return false;
}

void StopContent()
{
    engine::ContentSystem::Shutdown();
    engine::Log::ResetSink();
}

// Every listed table read from its file, parsed and registered; the loader and the content
// cache start empty each time.
void BM_LoadEveryTableCold(benchmark::State& state)
{
    if (!StartContent(state)) return;
    std::size_t loaded = 0;
    for (auto _ : state)
    {
        Tables tables;
        const std::vector<std::string> names = *tables.Get().AllTableNames();
        for (const std::string& name : names)
            if (tables.Get().LoadContainerTable(name) != nullptr) ++loaded;
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["tables"] =
        benchmark::Counter(static_cast<double>(loaded), benchmark::Counter::kAvgIterations);
    StopContent();
}
BENCHMARK(BM_LoadEveryTableCold)->Unit(benchmark::kMillisecond);

// 100,000 lookups by id, spread over every row of the reward and language tables.
void BM_LookupById100k(benchmark::State& state)
{
    if (!StartContent(state)) return;
    {
        Tables tables;
        std::vector<std::int32_t> rewards;
        std::vector<std::int32_t> texts;
        for (const RewardTable* row : *tables.Get().GetTables<RewardTable>())
            rewards.push_back(row->Id);
        for (const LanguagesTable* row : *tables.Get().GetTables<LanguagesTable>())
            texts.push_back(row->Id);
        for (auto _ : state)
        {
            std::size_t found = 0;
            for (std::size_t i = 0; i < 100000; ++i)
            {
                if (i % 2 == 0)
                    found += tables.Get().GetTableById<RewardTable>(rewards[i % rewards.size()]) != nullptr;
                else
                    found += tables.Get().GetTableById<LanguagesTable>(texts[i % texts.size()]) != nullptr;
            }
            benchmark::DoNotOptimize(found);
        }
        state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100000);
    }
    StopContent();
}
BENCHMARK(BM_LookupById100k)->Unit(benchmark::kMillisecond);

} // namespace
