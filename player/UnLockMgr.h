#pragma once

#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/LifetimeGuard.h"
#include "player/UnLockInfo.h"
#include "player/records/NetUnlock.h"
#include "ui/guide/IGuideUnLockSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
} // namespace LumoFrameWork

class IMainTaskMgr;
class TableManager;
class UserMgr;

// Decides which features are open (record kind 2). Every row of FunctionUnlockTable not yet
// open is an UnLockInfo listening on its condition's task channel; an info that opens is
// recorded, dropped from AllUnLockInfos and announced once through EventManager::GameUnlockEvent.
// Managers with an unlock id wait for Inited, read IdIsUnLock and, while locked, listen to the
// OnChangeEvent of GetUnLockInfo(id). The guide reads it through IGuideUnLockSource.
class UnLockMgr : public LumoFrameWork::INetHandler,
                  public LumoFrameWork::IDispose,
                  public Injection::IInjectable,
                  public IGuideUnLockSource
{
public:
    UnLockMgr();
    ~UnLockMgr() override;
    UnLockMgr(const UnLockMgr&) = delete;
    UnLockMgr& operator=(const UnLockMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    // Loads the record, makes an info per locked row on its task channel, resolves the
    // prerequisites, binds the slots, then becomes ready and calls callBack.
    void InitNetData(engine::Action<> callBack) override;
    // Writes the record when its text changed (nothing before it has loaded).
    void SaveNetData() override;
    // Leaves the task channels and drops the infos and the injected managers.
    void Dispose() override;

    // Whether the id is among the open rows; an id no row has is never open.
    bool IdIsUnLock(std::int32_t id) override;
    // The info of a locked row; nullptr once open or when no row has the id.
    UnLockInfo* GetUnLockInfo(std::int32_t id) override;
    // The still-locked infos in table order (the main screen places its lock overlays by them).
    const std::vector<UnLockInfo*>& AllUnLockInfos() const { return m_AllUnLockInfos; }
    // Raised after each opening; no arguments.
    engine::Signal<UnLockMgr>& OnChangeEvent() { return m_OnChangeEvent; }

    // Catch-up at load, called by the main-task manager: opens the locked rows of type 1026
    // whose main task is finished. A row opened by a catch-up rule is recorded and announced
    // with its flag set, but its own OnChangeEvent is not raised.
    void Patch(const IMainTaskMgr& mainTaskMgr);
    // Catch-up at load, called by the map manager with the highest level id reached: opens the
    // locked rows of type 1002 whose level id is at most MaxId.
    void Patch(std::int32_t MaxId);
    // A tester account opens every row whose prerequisite chain can be met; others nothing.
    void WhiteUnLockAll();

    // The record (nullptr before it has loaded).
    const NetUnlock* Record() const { return m_NetUnlock ? &*m_NetUnlock : nullptr; }

    // IGuideUnLockSource
    LumoFrameWork::INetHandler& UnLockHandler() override { return *this; }
    bool IsUnLock(const UnLockInfo& info) const override { return info.UnLock; }
    engine::Sink<UnLockInfo*>& OnChangeEvent(UnLockInfo& info) override { return info.OnChangeEvent; }
    engine::Sink<UnLockInfo*>& SelfUnLockButPreNotUnlockEvent(UnLockInfo& info) override
    {
        return info.SelfUnLockButPreNotUnlockEvent;
    }

    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    TableManager* tableManager = nullptr;
    UserMgr* _userMgr = nullptr;

private:
    void BuildInfos();
    // The record handler on each info's OnChangeEvent: records the opening and announces it.
    void OnUnLockInfoChange(UnLockInfo* info);
    // The pending handler on each info's SelfUnLockButPreNotUnlockEvent.
    void OnSelfUnLockButPreNotUnlock(UnLockInfo* info);
    // The catch-up rules' opening of the infos they collected.
    void OpenCaughtUp(const std::vector<UnLockInfo*>& infos);

    std::optional<NetUnlock> m_NetUnlock;
    // Every info made this run, open or not (the task channels keep calling them).
    std::vector<std::unique_ptr<UnLockInfo>> m_Infos;
    std::vector<UnLockInfo*> m_AllUnLockInfos;
    engine::Signal<UnLockMgr> m_OnChangeEvent;
    engine::LifetimeGuard m_Lifetime;
};
