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
#include "player/records/NetUserInfo.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace
{

using namespace LumoFrameWork;

// The rows of a content table ("Equipment" reads Jsons/EquipmentTable.json, "EquipmentArray").
std::vector<nlohmann::json> Rows(const std::string& name)
{
    std::ifstream in(std::filesystem::path(GAME_CONTENT_DIR) / "Jsons" / (name + "Table.json"));
    if (!in) return {};
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (!table.is_object() || !table.contains(name + "Array")) return {};
    return table[name + "Array"].get<std::vector<nlohmann::json>>();
}

std::int32_t Id(const nlohmann::json& row)
{
    return row.value("Id", 0);
}

template <class TItem, class TSlot>
void FillItems(const std::string& table, int slots, std::vector<TItem>& items, std::vector<TSlot>& slotList)
{
    int i = 0;
    for (const nlohmann::json& row : Rows(table))
    {
        TItem item(Id(row));
        item.Level = 60 + i % 40;
        item.CurCount = 3 + i % 7;
        item.IsUnlock = true;
        item.IsEquipped = i < slots;
        item.EquippedSlotId = i < slots ? i : 0;
        items.push_back(item);
        ++i;
    }
    for (int s = 0; s < slots; ++s)
    {
        TSlot slot(s);
        slot.IsUnLock = true;
        slot.EquipInfoId = s < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(s)].Id : 0;
        slotList.push_back(slot);
    }
}

NetUserInfo LateGameRecord()
{
    NetUserInfo record;
    record.WNL_Guid = "";
    record.Guid = "bench-device";
    record.IsFirstLogin = false;
    record.LastLogoutTime = 1767225600;
    record.LastResetDate = 20260101;
    record.Coins = 8.75e15;
    record.CombatPower = 3.2e12;
    record.Gems = 125430;
    record.Talent = 2310;
    record.Crystal = 9.1e7;
    record.RelicPoint = 4.2e6;
    record.Atr = 18000;
    record.GemsChapterKey = record.CoinChapterKey = record.SweepVillageKey = record.ZhuRuKingKey = 2;
    record.SkillAtuo = true;
    record.IsCostMoney = true;
    record.TodayGameAdsCount = 14;
    record.TodayCointChapterCount = 2;
    record.HeroSystemTodayUseAd = 3;

    for (const nlohmann::json& row : Rows("FightAttribution"))
    {
        NetFightAttributionData data(Id(row));
        data.Level = 5000 + Id(row) % 97;
        record.FightAttributions.push_back(data);
    }
    for (const nlohmann::json& row : Rows("NormalAttribution"))
    {
        NetNormalAttribution slots(GameEnum::OtherSystemFactor::Hero, static_cast<GameEnum::AttType>(Id(row)), 0.35);
        for (std::size_t s = 1; s < 7; ++s) slots.Factors[s] = 0.0125 * static_cast<double>(s);
        record.NormalAttributionInfos.push_back(slots);
    }
    FillItems("Equipment", 3, record.Equipments, record.EquipmentSlots);
    FillItems("Skill", 6, record.Skills, record.SkillSlots);
    FillItems("Partner", 5, record.Partners, record.PartnersSlots);
    bool battle = true;
    for (const nlohmann::json& row : Rows("Hero"))
    {
        NetHero hero(Id(row));
        hero.Level = 80;
        hero.CurExp = 12345;
        hero.IsUnlock = true;
        hero.IsBattle = battle;
        battle = false;
        record.Heros.push_back(hero);
    }
    const std::vector<nlohmann::json> races = Rows("RelicsRaceType");
    for (std::size_t g = 0; g < races.size(); ++g)
    {
        NetRelicData group(static_cast<std::int32_t>(g));
        for (const nlohmann::json& relic : Rows("Relics"))
            if (relic.value("RaceType", 0) == Id(races[g]))
            {
                NetRelicItemData item(Id(relic));
                item.Lv = 45;
                item.IsLock = false;
                item.IsEquipped = group.RelicItemDatas.empty();
                group.RelicItemDatas.push_back(item);
            }
        record.RelicDatas.push_back(group);
    }
    for (const nlohmann::json& row : Rows("Talent"))
    {
        NetSpInfo sp(Id(row));
        sp.CurCount = row.value("TalentMaxLv", 10);
        record.SpInfos.push_back(sp);
    }
    const std::vector<nlohmann::json> traits = Rows("TraitsAttribution");
    record.TraitInfo.IsUnlock = true;
    for (int i = 0; i < 96 && !traits.empty(); ++i)
    {
        NetTraitItemInfo trait;
        trait.Id = Id(traits[static_cast<std::size_t>(i) % traits.size()]);
        trait.UId = 20000 + i;
        trait.RaceId = 101 + i % 5;
        trait.QualityId = 1 + i % 7;
        trait.IsLock = i % 9 == 0;
        record.TraitInfo.NetTraitItemInfos.push_back(trait);
    }
    for (const nlohmann::json& row : Rows("Map"))
    {
        NetChapterData chapter(Id(row), row.value("TableName", std::string()));
        chapter.UnLock = true;
        chapter.CurMaxLevelId = 60;
        chapter.CurSelectLevelId = 59;
        chapter.MaxAtk = 7.5e11;
        chapter.MaxFloor = 120;
        record.ChapterInfos.push_back(chapter);
    }
    return record;
}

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

void Report(benchmark::State& state, const std::vector<double>& microseconds, PlayerSaveWorld& world, int writes)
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
