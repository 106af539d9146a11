#pragma once

#include "battle/maps/Map.h"
#include "battle/maps/NetMap.h"
#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/LifetimeGuard.h"
#include "tables/validation/BattleTableChecker.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
class Timer;
} // namespace LumoFrameWork

class TableManager;
class UnLockMgr;
class UserMgr;

// The player's place on the main line (record kind 7): the current map and the frontier, the
// current wave, the boss wave and the boss countdown. Maps are made on first use and kept for
// the run. The stage moves the player through NextMap, PreMap and BossWave; the hub shows the
// level and the countdown from the events.
class MapMgr : public LumoFrameWork::INetHandler,
               public LumoFrameWork::IDispose,
               public Injection::IInjectable
{
public:
    // The lowest map a loss can send the player back to.
    static constexpr std::int32_t InitMapId = BattleTableChecker::FirstMapId;

    MapMgr();
    ~MapMgr() override;
    MapMgr(const MapMgr&) = delete;
    MapMgr& operator=(const MapMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;
    // Loads the record (a first run starts at MapStartId), makes the current map and lets the
    // unlock manager catch up with the frontier once it is ready.
    void InitNetData(engine::Action<> callBack) override;
    // Writes the record when its text changed.
    void SaveNetData() override;
    void Dispose() override;

    Map* CurMap() const { return curMap; }
    std::int32_t CurBossTime() const { return curBossTime; }
    // Maps made so far, in the order made.
    const std::vector<std::unique_ptr<Map>>& Maps() const { return maps; }

    // The stage's steps.
    void ResetMap();
    // The last wave of the cycle was won.
    void NextMap();
    void NextWave();
    // A loss; isBossWave keeps the map.
    void PreMap(bool isBossWave);
    // The hub's boss button: back to the boss wave, through the boss of every map up to the frontier.
    void BossWave();
    void ResetWave();

    // Called by the hub when its boss-appear animation ends; only on the last wave of the cycle.
    void StartBossTick();
    // Stops the countdown; CurBossTime keeps its value.
    void ClearBossTick();

    // The made map of that id, made now when there is none; nullptr without a row.
    Map* GetMap(std::int32_t mapId);
    Map* InitMap(std::int32_t id);
    void UpdateMap();
    void InitAllMap();

    // The current map or wave changed.
    engine::Signal<MapMgr> OnMapChangedEvent;
    // Seconds left after each tick of the boss countdown.
    engine::Signal<MapMgr, std::int32_t> OnBossTimeChangedEvent;

    // The record; none until loaded.
    std::optional<NetMap> netMap;

    // Required: InitNetData checks them once and makes no main line without them.
    LumoFrameWork::SaveMgr* _saveMgr = nullptr;
    TableManager* _tableManager = nullptr;
    UserMgr* _userMgr = nullptr;
    LumoFrameWork::Timer* _timer = nullptr;
    UnLockMgr* _unLockMgr = nullptr;

private:
    void OnLoaded(NetMap& record, engine::Action<> callBack);
    // The saved map has no row: the nearest map at or below it, else the first.
    void FallBackToTableMap();
    void TickBoss();

    Map* curMap = nullptr;
    // The boss countdown's task is on the timer.
    bool m_BossTicking = false;
    std::vector<std::unique_ptr<Map>> maps;
    std::int32_t curBossTime = 0;
    // The last map whose end of the main line was logged: winning it again says nothing more.
    std::int32_t m_LineEndLogged = 0;
    engine::LifetimeGuard m_Lifetime;
};
