#pragma once

#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/LifetimeGuard.h"
#include "liveops/maintask/MainTaskInfo.h"
#include "liveops/maintask/NetMainTask.h"
#include "player/IMainTaskMgr.h"
#include "ui/guide/ISoftGuideMainTaskSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
} // namespace LumoFrameWork

class BuyPointMgr;
class TableManager;
class UnLockMgr;
class UserMgr;

// The main-task chain (record kind 8): one task per MainTaskTable row of the first start, every
// open one counting its task events from then on; the current one is taken for its reward and
// the next becomes current. No unlock of its own; after loading it lets UnLockMgr open what the
// taken tasks had unlocked.
//  - "Game.MainTask" is lit while the current task is finished and not taken.
//  - A task's reward is granted once, when it goes from finished to taken.
class MainTaskMgr : public LumoFrameWork::INetHandler,
                    public LumoFrameWork::IDispose,
                    public Injection::IInjectable,
                    public IMainTaskMgr,
                    public ISoftGuideMainTaskSource
{
public:
    static constexpr const char* RedPointKey = "Game.MainTask";

    MainTaskMgr();
    ~MainTaskMgr() override;
    MainTaskMgr(const MainTaskMgr&) = delete;
    MainTaskMgr& operator=(const MainTaskMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    // Loads the record, builds the chain, makes the saved current task current, patches the
    // unlocks and becomes ready.
    void InitNetData(engine::Action<> callBack) override;
    void SaveNetData() override;
    // Leaves the task channels and drops the injected managers.
    void Dispose() override;

    // The current task; nullptr only while the chain is empty.
    MainTaskInfo* CurMainTaskInfo() const { return curMainTaskInfo; }
    // Takes the current task when it is finished and not taken; otherwise nothing happens.
    void TakeReward();
    // True when the task exists and is taken.
    bool IsTaskFinished(std::int32_t id) const override;
    MainTaskInfo* GetInfo(std::int32_t id) const;
    NetMainTaskInfo* GetNetInfo(std::int32_t id);
    const std::vector<std::unique_ptr<MainTaskInfo>>& AllMainTaskInfos() const { return allMainTaskInfos; }
    const NetMainTask* Record() const { return m_Record ? &*m_Record : nullptr; }

    // The current task changed, or any task progressed or was taken.
    engine::Signal<MainTaskMgr> OnChangeEvent;

    // ISoftGuideMainTaskSource: the current task and OnChangeEvent.
    std::optional<MainTask> SoftGuideMainTask() const override;
    engine::Sink<>& SoftGuideChangeEvent() override { return OnChangeEvent; }

    // Required: InitNetData checks them once and builds no chain without them.
    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    TableManager* tableManager = nullptr;
    UserMgr* _userMgr = nullptr;
    // Optional: when there, it reads its unlock conditions from the chain.
    UnLockMgr* unLockMgr = nullptr;
    // Optional: the asset_get tracking point of a taken reward.
    BuyPointMgr* buyPointMgr = nullptr;

private:
    void Build();
    void NewMainTaskInfo(NetMainTaskInfo& line);
    void SetCurMainTaskInfo(MainTaskInfo* task);
    void OnMainTaskInfoChange(MainTaskInfo* task);
    void NextMainTaskInfo();
    void TrackReward(std::int32_t rewardId, std::int32_t rewardNum);
    void SetRedPoint(int count) const;

    std::optional<NetMainTask> m_Record;
    std::vector<std::unique_ptr<MainTaskInfo>> allMainTaskInfos;
    MainTaskInfo* curMainTaskInfo = nullptr;
    engine::LifetimeGuard m_Lifetime;
};
