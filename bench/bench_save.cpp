// The save pass over every persisted record through the local backend: all 21 records changed
// (serialise, compare, write and commit each), and none changed (serialise and compare only).
#include "core/save/INetHandler.h"
#include "core/save/LocalSave.h"
#include "core/save/RecordJson.h"
#include "core/save/SaveMgr.h"
#include "core/save/UserMsg.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "support/TempFolder.h"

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
    std::size_t RecordBytes() const { return RecordJson::ToText(m_Managers.front()->record).size(); }

private:
    testing_support::TempFolder m_Folder{"bench-save"};
    engine::StoredSettings m_Settings;
    SaveMgr m_SaveMgr;
    std::vector<std::unique_ptr<BenchMgr>> m_Managers;
};

void BM_SaveAllRecordsChanged(benchmark::State& state)
{
    SaveWorld world;
    for (auto _ : state)
    {
        for (const auto& manager : world.Managers())
            ++manager->record.Revision;
        world.SaveAll();
    }
    state.counters["record_bytes"] = static_cast<double>(world.RecordBytes());
    state.SetItemsProcessed(state.iterations() * 21);
}
BENCHMARK(BM_SaveAllRecordsChanged)->Unit(benchmark::kMillisecond);

void BM_SaveAllRecordsUnchanged(benchmark::State& state)
{
    SaveWorld world;
    world.SaveAll();
    for (auto _ : state)
        world.SaveAll();
    state.counters["record_bytes"] = static_cast<double>(world.RecordBytes());
    state.SetItemsProcessed(state.iterations() * 21);
}
BENCHMARK(BM_SaveAllRecordsUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace
