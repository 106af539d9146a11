#include "battle/maps/MapMgr.h"

#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/save/SaveMgr.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/GameInitTable.h"
#include "tables/rows/MonsterRefreshTable.h"

#include <algorithm>
#include <string>

MapMgr::MapMgr() = default;

MapMgr::~MapMgr()
{
    Dispose();
}

void MapMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(_saveMgr);
    injector.Member(_tableManager);
    injector.Member(_userMgr);
    injector.Member(_timer);
    injector.Member(_unLockMgr);
}

void MapMgr::InitNetData(engine::Action<> callBack)
{
    // Without them there is no main line; the loading sequence goes on.
    if (!Injection::HasRequiredServices("MapMgr",
                                        {{"SaveMgr", _saveMgr},
                                         {"TableManager", _tableManager},
                                         {"UserMgr", _userMgr},
                                         {"Timer", _timer},
                                         {"UnLockMgr", _unLockMgr}},
                                        callBack))
        return;
    LoadNetRecord<NetMap>(_saveMgr, GameEnum::NetType::MapMgr,
                          [this, callBack](NetMap& record) { OnLoaded(record, callBack); });
}

void MapMgr::OnLoaded(NetMap& record, engine::Action<> callBack)
{
    netMap = record;
    if (netMap->Id == 0)
    {
        const GameInitTable* init = _userMgr->GameInitTable();
        std::int32_t start = init != nullptr ? init->MapStartId : InitMapId;
        if (init == nullptr)
            engine::Log::Failure("no GameInitTable row; the main line starts at map " +
                                 std::to_string(InitMapId));
        else if (start < InitMapId)
        {
            // Below the lowest map a loss can reach, and 0 would read as "no record" at every load.
            engine::Log::Failure("GameInitTable row " + std::to_string(init->Id) + " MapStartId " +
                                 std::to_string(start) + " is below " + std::to_string(InitMapId) +
                                 "; the main line starts at map " + std::to_string(InitMapId));
            start = InitMapId;
        }
        netMap->Id = start;
        netMap->MaxId = start;
    }
    if (netMap->MaxId < netMap->Id)
    {
        // The frontier is the highest map reached, so it is never below the current one.
        engine::Log::Failure("NetMap.MaxId " + std::to_string(netMap->MaxId) + " is below NetMap.Id " +
                             std::to_string(netMap->Id) + "; the frontier is the current map");
        netMap->MaxId = netMap->Id;
    }
    curMap = GetMap(netMap->Id);
    if (curMap == nullptr) FallBackToTableMap();
    const engine::Handle<MapMgr> self = m_Lifetime.Watch(this);
    WhenInited(_unLockMgr,
               [self, callBack]
               {
                   if (!self) return;
                   self->_unLockMgr->Patch(self->netMap->MaxId);
                   self->FinishInit(callBack);
               });
}

void MapMgr::FallBackToTableMap()
{
    // The saved map left the table: the player goes on from the nearest map at or below it
    // (else the first one), so the main line stays playable.
    const std::int32_t saved = netMap->Id;
    std::int32_t below = 0;
    std::int32_t lowest = 0;
    const TableRows<MonsterRefreshTable> rows = _tableManager->GetTables<MonsterRefreshTable>();
    if (rows)
        for (const MonsterRefreshTable* row : *rows)
        {
            if (row == nullptr || row->Id < InitMapId) continue;
            if (row->Id <= saved && row->Id > below) below = row->Id;
            if (lowest == 0 || row->Id < lowest) lowest = row->Id;
        }
    const std::int32_t fallback = below != 0 ? below : lowest;
    if (fallback == 0)
    {
        engine::Log::Failure(
            "NetMap.Id " + std::to_string(saved) +
            " names no MonsterRefreshTable row and the table has no map; there is no main line");
        return;
    }
    engine::Log::Failure("NetMap.Id " + std::to_string(saved) +
                         " names no MonsterRefreshTable row; the player goes on at map " +
                         std::to_string(fallback));
    netMap->Id = fallback;
    netMap->MaxId = std::max(netMap->MaxId, fallback);
    curMap = GetMap(fallback);
}

void MapMgr::SaveNetData()
{
    if (netMap) SaveNetRecord(_saveMgr, GameEnum::NetType::MapMgr, *netMap);
}

void MapMgr::Dispose()
{
    // A countdown left running would tick on without a timer to stop it.
    ClearBossTick();
    m_Lifetime.Expire();
}

Map* MapMgr::GetMap(std::int32_t mapId)
{
    // Not loaded (a service was missing): there is no main line to make maps of.
    if (!netMap) return nullptr;
    for (const auto& map : maps)
        if (map->Id() == mapId) return map.get();
    return InitMap(mapId);
}

Map* MapMgr::InitMap(std::int32_t id)
{
    const MonsterRefreshTable* row = _tableManager->GetTableById<MonsterRefreshTable>(id);
    if (row == nullptr) return nullptr;
    maps.push_back(std::make_unique<Map>(_tableManager, row, netMap->MaxId));
    return maps.back().get();
}

void MapMgr::InitAllMap()
{
    if (!netMap) return;
    const TableRows<MonsterRefreshTable> rows = _tableManager->GetTables<MonsterRefreshTable>();
    if (!rows) return;
    // One map per row: those made already are kept.
    for (const MonsterRefreshTable* row : *rows)
        if (row != nullptr) GetMap(row->Id);
}

void MapMgr::UpdateMap()
{
    if (!netMap) return;
    for (const auto& map : maps)
        map->UpdateMap(netMap->MaxId);
    curMap = GetMap(netMap->Id);
    if (curMap != nullptr) curMap->SetCurWaveIndex(0);
    OnMapChangedEvent.Invoke();
}

void MapMgr::ResetMap()
{
    UpdateMap();
}

void MapMgr::NextWave()
{
    if (curMap == nullptr) return;
    curMap->NextWave(false);
    OnMapChangedEvent.Invoke();
}

void MapMgr::ResetWave()
{
    if (curMap == nullptr) return;
    curMap->ResetWave();
    OnMapChangedEvent.Invoke();
}

void MapMgr::NextMap()
{
    if (!netMap) return;
    const std::int32_t oldId = netMap->Id;
    _userMgr->DispatchTaskEvent(GameEnum::TaskType::FinishLevel1020, oldId);
    if (curMap != nullptr && curMap->HaveBoss)
    {
        if (GetMap(oldId + 1) == nullptr)
        {
            // The end of the main line is the normal end of the game's maps, not a fault: the
            // player stays on the last map and fights its boss again. Said once per map.
            if (m_LineEndLogged != oldId)
            {
                m_LineEndLogged = oldId;
                engine::Log::Info("MapMgr.NextMap: the main line ends at map " + std::to_string(oldId) +
                                  "; the player stays on it");
            }
        }
        else
        {
            netMap->Id = oldId + 1;
            if (oldId >= netMap->MaxId) netMap->MaxId = netMap->Id;
        }
    }
    ClearBossTick();
    UpdateMap();
    const std::int32_t passedId = netMap->MaxId - 1;
    for (const auto& map : maps)
        if (map->Id() == passedId && map->IsFirstPassed)
        {
            _userMgr->DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, passedId);
            break;
        }
}

void MapMgr::PreMap(bool isBossWave)
{
    if (!netMap) return;
    const std::int32_t oldId = netMap->Id;
    std::int32_t id = isBossWave ? oldId : oldId - 1;
    id = std::max(id, InitMapId);
    Map* map = GetMap(id);
    if (map == nullptr && id != oldId)
    {
        engine::Log::Failure("MonsterRefreshTable has no row " + std::to_string(id) + " before map " +
                             std::to_string(oldId) + "; the player stays on map " + std::to_string(oldId));
        id = oldId;
        map = GetMap(id);
    }
    netMap->Id = id;
    curMap = map;
    if (curMap != nullptr) curMap->HaveBossWave(false);
    ClearBossTick();
    UpdateMap();
}

void MapMgr::BossWave()
{
    ClearBossTick();
    if (curMap == nullptr || !netMap) return;
    curMap->ResetMap();
    // Walks the table's rows rather than every number up to MaxId, so a frontier far past the
    // table costs nothing.
    const std::int32_t from = curMap->Id();
    const TableRows<MonsterRefreshTable> rows = _tableManager->GetTables<MonsterRefreshTable>();
    if (rows)
        for (const MonsterRefreshTable* row : *rows)
            if (row != nullptr && row->Id > from && row->Id < netMap->MaxId)
                if (Map* map = GetMap(row->Id)) map->ResetMap();
    curMap->SetCurWaveIndex(curMap->WaveMax() - 1);
    OnMapChangedEvent.Invoke();
}

void MapMgr::StartBossTick()
{
    if (curMap == nullptr || !curMap->IsBossWave()) return;
    if (curMap->BossTime() < 1)
    {
        // Logged when the map was made; a countdown of nothing would lose the fight at once.
        return;
    }
    curBossTime = curMap->BossTime();
    ClearBossTick();
    _timer->AddTask(1.0f, true, m_Lifetime.Bind(this, &MapMgr::TickBoss), true, false);
    m_BossTicking = true;
}

void MapMgr::TickBoss()
{
    curBossTime -= 1;
    if (curBossTime <= 0)
    {
        curBossTime = 0;
        ClearBossTick();
    }
    OnBossTimeChangedEvent.Invoke(curBossTime);
}

void MapMgr::ClearBossTick()
{
    // Only a countdown this manager started is taken off the timer, so a Dispose at the end
    // of the world (the timer may be gone) touches nothing.
    if (!m_BossTicking) return;
    m_BossTicking = false;
    _timer->RemoveTask(m_Lifetime.Bind(this, &MapMgr::TickBoss));
}
