// The player record's save check as the 5-second save tick runs it, with a late-game record:
// every row of every item table owned and levelled, every relic found, every talent and
// attribute raised, a full trait bag and every dungeon played. "Unchanged" is a tick with
// nothing new since the last save (the fingerprint matches, nothing is written); "changed" is
// a tick after a balance moved (the record is written). Both stamp the logout time as the game
// does, within one second here. Reports the record's size and the main thread's p50/p99.
#include "core/save/INetHandler.h"
#include "core/save/LocalSave.h"
#include "core/save/RecordJson.h"
#include "core/save/SaveMgr.h"
#include "core/save/UserMsg.h"
#include "engine/storage/StoredSettings.h"
#include "LateGameRecord.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace
{

using namespace LumoFrameWork;
using bench_support::LateGameRecord;

// UserMgr's save as it stands: stamp the logout time, clear the first-login flag, write the
// record when its text changed.
class PlayerRecordMgr final : public INetHandler
{
public:
    explicit PlayerRecordMgr(SaveMgr& saveMgr) : record(LateGameRecord()), m_SaveMgr(&saveMgr) {}
    void InitNetData(engine::Action<> callBack) override { FinishInit(callBack); }
    void SaveNetData() override
    {
        record.LastLogoutTime = 1767225600;
        record.IsFirstLogin = false;
        wrote = SaveNetRecord(m_SaveMgr, GameEnum::NetType::UserMgr, record);
    }

    NetUserInfo record;
    bool wrote = false;

private:
    SaveMgr* m_SaveMgr;
};

class PlayerSaveWorld
{
public:
    PlayerSaveWorld()
    {
        m_Settings.Open(m_Folder / "settings.db");
        UserMsg::Guid = "bench-device";
        m_SaveMgr.Init(SaveType::Local, std::make_unique<LocalSave>(m_Settings, "bench-device"));
        m_Mgr = std::make_unique<PlayerRecordMgr>(m_SaveMgr);
    }
    ~PlayerSaveWorld()
    {
        m_Mgr.reset();
        m_SaveMgr.Dispose();
        m_Settings.Close();
    }

    PlayerRecordMgr& Mgr() { return *m_Mgr; }
    engine::StoredSettings& Settings() { return m_Settings; }

private:
    testing_support::TempFolder m_Folder{"bench-player-record"};
    engine::StoredSettings m_Settings;
    SaveMgr m_SaveMgr;
    std::unique_ptr<PlayerRecordMgr> m_Mgr;
};

using BenchClock = std::chrono::steady_clock;

double Percentile(std::vector<double> samples, double share)
{
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(at, samples.size() - 1)];
}

void Report(benchmark::State& state, const std::vector<double>& microseconds, PlayerSaveWorld& world,
            int writes)
{
    state.counters["tick_p50_us"] = Percentile(microseconds, 0.50);
    state.counters["tick_p99_us"] = Percentile(microseconds, 0.99);
    state.counters["record_bytes"] = static_cast<double>(RecordJson::ToText(world.Mgr().record).size());
    state.counters["writes"] = writes;
}

void BM_PlayerRecordSaveUnchanged(benchmark::State& state)
{
    PlayerSaveWorld world;
    world.Mgr().SaveNetData();
    world.Settings().WaitCommitted();
    std::vector<double> ticks;
    int writes = 0;
    for (auto _ : state)
    {
        const auto start = BenchClock::now();
        world.Mgr().SaveNetData();
        ticks.push_back(std::chrono::duration<double, std::micro>(BenchClock::now() - start).count());
        writes += world.Mgr().wrote ? 1 : 0;
    }
    Report(state, ticks, world, writes);
}
BENCHMARK(BM_PlayerRecordSaveUnchanged)->Unit(benchmark::kMicrosecond)->Iterations(5000);

void BM_PlayerRecordSaveChanged(benchmark::State& state)
{
    PlayerSaveWorld world;
    world.Mgr().SaveNetData();
    world.Settings().WaitCommitted();
    std::vector<double> ticks;
    int writes = 0;
    for (auto _ : state)
    {
        world.Mgr().record.Coins += 1.0;
        const auto start = BenchClock::now();
        world.Mgr().SaveNetData();
        ticks.push_back(std::chrono::duration<double, std::micro>(BenchClock::now() - start).count());
        writes += world.Mgr().wrote ? 1 : 0;
        // The tick comes every 5 seconds: each one starts with nothing left to commit.
        state.PauseTiming();
        world.Settings().WaitCommitted();
        state.ResumeTiming();
    }
    Report(state, ticks, world, writes);
}
BENCHMARK(BM_PlayerRecordSaveChanged)->Unit(benchmark::kMicrosecond)->Iterations(1000);

} // namespace
