#pragma once

#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "liveops/flywelfare/FlyWelfareInfo.h"
#include "liveops/flywelfare/NetFlyWelfare.h"
#include "player/UnLockGate.h"
#include "tables/FixedRows.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
class Timer;
} // namespace LumoFrameWork

class ICurWaveDrops;
class TableManager;
class UnLockMgr;
class UserMgr;

// The flying treasure chests (record kind 15, unlock 1004): one FlyWelfareInfo per WelfareTable
// row, in table order. A take credits and saves at once; the takes start again once per new
// local date.
class FlyWelfareMgr : public LumoFrameWork::INetHandler,
                      public LumoFrameWork::IDispose,
                      public Injection::IInjectable
{
public:
    static constexpr std::int32_t unLockId = FixedRows::FlyingChestUnlock;

    FlyWelfareMgr();
    ~FlyWelfareMgr() override;
    FlyWelfareMgr(const FlyWelfareMgr&) = delete;
    FlyWelfareMgr& operator=(const FlyWelfareMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;
    void InitNetData(engine::Action<> callBack) override;
    void SaveNetData() override;
    void Dispose() override;

    bool IsUnLock() const { return netFlyWelfare && netFlyWelfare->UnLock; }
    const std::vector<std::unique_ptr<FlyWelfareInfo>>& AllFlyWelfareInfos() const
    {
        return m_AllFlyWelfareInfos;
    }
    const std::optional<NetFlyWelfare>& Record() const { return netFlyWelfare; }
    // The chest of that table id, or nullptr.
    FlyWelfareInfo* GetItemInfo(std::int32_t id) const;
    // Takes a shown chest with takes left: credited and saved now. False when nothing was paid.
    bool Take(FlyWelfareInfo* info);
    bool Take(std::int32_t id);
    // The day changed: every chest starts again, once per new local date.
    void OnLinePassDay();

    // Any chest changed (shows, hides, is taken, resets), and at unlock.
    engine::Signal<FlyWelfareMgr> OnChangeEvent;

    // Required: InitNetData checks them once and builds no chest without them.
    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    LumoFrameWork::Timer* timer = nullptr;
    TableManager* tableMgr = nullptr;
    UserMgr* userMgr = nullptr;
    UnLockMgr* unLockMgr = nullptr;
    // Optional, set by the composition before the load; without it a scaled chest pays 0.
    ICurWaveDrops* mapMgr = nullptr;

private:
    void Init(const engine::Action<>& callBack);
    void InitUnlock();
    void OnUnLockInfoChange();
    void StartAction();
    void OnInfoChange();

    std::optional<NetFlyWelfare> netFlyWelfare;
    std::vector<std::unique_ptr<FlyWelfareInfo>> m_AllFlyWelfareInfos;
    bool m_InitRun = false;
    // Every handler the manager keeps (the chests' changes, the new day); Dispose clears them
    // in one call.
    std::vector<engine::Connection> m_Connections;
    UnLockGate m_UnLockGate;
    engine::LifetimeGuard m_Lifetime;
};
