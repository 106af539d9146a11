// The save pass over every persisted record through the local backend, as the main thread sees
// it: all 21 records (about 10 KB each) changed, and none changed. Besides the mean, every run
// reports the main thread's time per pass at p50 and p99 (pass_p50_ms, pass_p99_ms) and, when all
// changed, how long until the pass is committed (commit_p50_ms, commit_p99_ms).
#include "core/save/INetHandler.h"
#include "core/save/LocalSave.h"
#include "core/save/RecordJson.h"
#include "core/save/SaveMgr.h"
#include "core/save/UserMsg.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace
{

using namespace LumoFrameWork;

struct BenchItem
{
    std::int32_t Id = 0;
    std::int32_t Level = 1;
    double Count = 0.0;
    bool IsNew = false;

    RECORD_FIELDS(BenchItem, Id, Level, Count, IsNew)
};

// About 10 KB of text: a player-sized record of lists and numbers.
struct BenchRecord
{
    std::int32_t Revision = 0;
    std::string Name = "勇者";
    double Coin = 0.0;
    std::vector<std::int32_t> Unlocked;
    std::vector<BenchItem> Items;

    RECORD_FIELDS(BenchRecord, Revision, Name, Coin, Unlocked, Items)
};

BenchRecord MakeRecord(int kind)
{
    BenchRecord record;
    record.Coin = 1.5e12 * kind;
    for (int i = 0; i < 400; ++i)
        record.Unlocked.push_back(100000 + i * kind);
    for (int i = 0; i < 150; ++i)
        record.Items.push_back({kind * 1000 + i, i % 60, i * 1.25, i % 3 == 0});
    return record;
}

class BenchMgr final : public INetHandler
{
public:
    BenchMgr(SaveMgr& saveMgr, int kind)
        : m_SaveMgr(&saveMgr), m_Kind(static_cast<GameEnum::NetType>(kind)), record(MakeRecord(kind))
    {
    }
    void InitNetData(engine::Action<> callBack) override { FinishInit(callBack); }
    void SaveNetData() override { SaveNetRecord(m_SaveMgr, m_Kind, record); }

private:
    SaveMgr* m_SaveMgr;
    GameEnum::NetType m_Kind;

public:
    BenchRecord record;
};

class SaveWorld
{
public:
    SaveWorld()
    {
        m_Settings.Open(m_Folder / "settings.db");
        UserMsg::Guid = "bench-device";
        m_SaveMgr.Init(SaveType::Local, std::make_unique<LocalSave>(m_Settings, "bench-device"));
        for (int kind = 1; kind <= 21; ++kind)
            m_Managers.push_back(std::make_unique<BenchMgr>(m_SaveMgr, kind));
    }
    ~SaveWorld()
    {
        m_Managers.clear();
        m_SaveMgr.Dispose();
        m_Settings.Close();
    }

    void SaveAll()
    {
        for (const auto& manager : m_Managers)
            manager->SaveNetData();
    }
    std::vector<std::unique_ptr<BenchMgr>>& Managers() { return m_Managers; }
    engine::StoredSettings& Settings() { return m_Settings; }
    std::size_t RecordBytes() const { return RecordJson::ToText(m_Managers.front()->record).size(); }

private:
    testing_support::TempFolder m_Folder{"bench-save"};
    engine::StoredSettings m_Settings;
    SaveMgr m_SaveMgr;
    std::vector<std::unique_ptr<BenchMgr>> m_Managers;
};

using BenchClock = std::chrono::steady_clock;

double Milliseconds(BenchClock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The value below which the given share of the samples lies.
double Percentile(std::vector<double> samples, double share)
{
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(at, samples.size() - 1)];
}

void ReportPercentiles(benchmark::State& state, const char* name, const std::vector<double>& samples)
{
    state.counters[std::string(name) + "_p50_ms"] = Percentile(samples, 0.50);
    state.counters[std::string(name) + "_p99_ms"] = Percentile(samples, 0.99);
}

// Blocks until the stored settings have committed what the pass queued (when they queue).
template <class Settings> void WaitForDisk(Settings& settings)
{
    if constexpr (requires { settings.WaitCommitted(); }) settings.WaitCommitted();
}

void BM_SaveAllRecordsChanged(benchmark::State& state)
{
    SaveWorld world;
    std::vector<double> passes;
    std::vector<double> commits;
    for (auto _ : state)
    {
        for (const auto& manager : world.Managers())
            ++manager->record.Revision;
        const auto start = BenchClock::now();
        world.SaveAll();
        const auto returned = BenchClock::now();
        // The game saves every few seconds: each pass starts with nothing left to commit.
        state.PauseTiming();
        WaitForDisk(world.Settings());
        const auto committed = BenchClock::now();
        state.ResumeTiming();
        passes.push_back(Milliseconds(returned - start));
        commits.push_back(Milliseconds(committed - start));
    }
    ReportPercentiles(state, "pass", passes);
    ReportPercentiles(state, "commit", commits);
    state.counters["record_bytes"] = static_cast<double>(world.RecordBytes());
    state.SetItemsProcessed(state.iterations() * 21);
}
BENCHMARK(BM_SaveAllRecordsChanged)->Unit(benchmark::kMillisecond)->Iterations(400);

void BM_SaveAllRecordsUnchanged(benchmark::State& state)
{
    SaveWorld world;
    world.SaveAll();
    WaitForDisk(world.Settings());
    std::vector<double> passes;
    for (auto _ : state)
    {
        const auto start = BenchClock::now();
        world.SaveAll();
        passes.push_back(Milliseconds(BenchClock::now() - start));
    }
    ReportPercentiles(state, "pass", passes);
    state.counters["record_bytes"] = static_cast<double>(world.RecordBytes());
    state.SetItemsProcessed(state.iterations() * 21);
}
BENCHMARK(BM_SaveAllRecordsUnchanged)->Unit(benchmark::kMicrosecond)->Iterations(4000);

} // namespace

namespace
{

// The text of one ~10 KB record (and, to compare, through the JSON tree), and its fingerprint:
// the main thread's share of a changed and an unchanged record.
void BM_RecordText(benchmark::State& state)
{
    const BenchRecord record = MakeRecord(7);
    for (auto _ : state)
    {
        std::string text = RecordJson::ToText(record, 11000);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_RecordText)->Unit(benchmark::kMicrosecond);

void BM_RecordTreeText(benchmark::State& state)
{
    const BenchRecord record = MakeRecord(7);
    for (auto _ : state)
    {
        std::string text =
            RecordJson::ToJson(record).dump(-1, ' ', false, RecordJson::Json::error_handler_t::replace);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_RecordTreeText)->Unit(benchmark::kMicrosecond);

void BM_RecordFingerprint(benchmark::State& state)
{
    const BenchRecord record = MakeRecord(7);
    std::string bytes;
    for (auto _ : state)
    {
        RecordJson::Fingerprint(record, bytes);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_RecordFingerprint)->Unit(benchmark::kMicrosecond);

} // namespace
