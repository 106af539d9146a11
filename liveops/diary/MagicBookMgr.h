#pragma once

#include "core/GameEnum.h"
#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "liveops/diary/DiaryRewardInfo.h"
#include "liveops/diary/DiaryTaskInfo.h"
#include "liveops/diary/NetDiaryTask.h"
#include "player/RewardInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
class Timer;
class UIManager;
} // namespace LumoFrameWork

class DiaryTable;
class LotteryMgr;
class TableManager;
class UnLockMgr;
class UserMgr;

// The magic-book diary (record kind 9): a 30-day event from the local midnight of the first
// start, seven day pages of DiaryTable tasks (page d opens on the d-th local day; progress
// counts from the first day), and milestone rewards every ten taken tasks, some of them boxes
// of draws (LotteryMgr). What is taken is credited and saved at once; OnShowRewardsEvent only
// shows it. Once its end has passed the event closes, once, and builds nothing on later starts.
class MagicBookMgr : public LumoFrameWork::INetHandler,
                     public LumoFrameWork::IDispose,
                     public Injection::IInjectable
{
public:
    static constexpr std::int64_t EventSeconds = 2592000;
    static constexpr std::int32_t DayPages = 7;
    static constexpr std::int32_t TasksPerMilestone = 10;
    static constexpr const char* REDPOINT = "Game.MagicBook.";
    static constexpr const char* MissingArt = "美术资源表找不到 id：";
    // More draws than this in one box is a table error.
    static constexpr std::int32_t MaxBoxDraws = 1000;

    MagicBookMgr();
    ~MagicBookMgr() override;
    MagicBookMgr(const MagicBookMgr&) = delete;
    MagicBookMgr& operator=(const MagicBookMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;
    void InitNetData(engine::Action<> callBack) override;
    void SaveNetData() override;
    void Logout() { SaveNetData(); }
    void Dispose() override;

    // The tasks of a page (finished first, taken last); sets recordDay and the tasks' locks and
    // red dots.
    std::vector<DiaryTaskInfo*> GetDayData(std::int32_t day);
    std::vector<DiaryTaskInfo*> GetCurDayData() { return GetDayData(recordDay); }
    // Takes one finished task of an open page: its reward credited and saved. False otherwise.
    bool TakeDiaryTaskReward(std::int32_t taskId);
    bool TakeDiaryTaskReward(DiaryTaskInfo* task);
    // Takes every finished task of page recordDay (when open); the tasks taken.
    std::vector<DiaryTaskInfo*> AllAchieveTask();
    DiaryTaskInfo* GetDiaryTaskInfo(std::int32_t id) const;
    // "taken/all".
    std::string GetCurAchieveTaskCount() const;
    float GetproportionCount() const;
    float GetCurAchieveTask() const;
    const std::vector<std::unique_ptr<DiaryRewardInfo>>& GetRewardInfos() const { return AllRewardInfos; }
    // Grants milestone index (0-based) once, when ten taken tasks per milestone open it;
    // false otherwise.
    bool TakeTopReward(int index);
    std::int32_t GetNextMonthTime() const { return m_Record ? m_Record->LastLogoutTime : 0; }
    bool canAchieveAllTask() const { return recordDirayDay >= recordDay; }
    std::int64_t GetNextResetTime(GameEnum::GiftDurationType type) const;
    // Switches the event on (it always is).
    void UnLock();
    void OneSecondTick();

    const std::optional<NetDiaryTask>& Record() const { return m_Record; }
    std::int32_t curAchieveTask() const { return m_Record ? m_Record->curAchieveTask : 0; }
    static std::string RedPointKey(std::int32_t taskId) { return REDPOINT + std::to_string(taskId); }

    bool isOver = false;
    std::int32_t recordDay = 1;
    std::int32_t recordDirayDay = 1;
    std::vector<DiaryTaskInfo*> AllDiaryTaskInfos;
    std::vector<std::unique_ptr<DiaryRewardInfo>> AllRewardInfos;
    std::map<std::int32_t, double> rewardBoxes;

    // A task changed or the event was switched on.
    engine::Signal<MagicBookMgr> OnChangeEvent;
    // The event is over (raised once).
    engine::Signal<MagicBookMgr> OnCloseMagicBook;
    // The milestones must be drawn again.
    engine::Signal<MagicBookMgr> TakeTopRewardAction;
    // Rewards already credited, for the common reward screen to show.
    engine::Signal<MagicBookMgr, const std::vector<RewardInfo>&> OnShowRewardsEvent;

    // Required: InitNetData checks them once and builds no diary without them.
    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    TableManager* tableManager = nullptr;
    UserMgr* userMgr = nullptr;
    LumoFrameWork::Timer* timer = nullptr;
    LotteryMgr* lotteryMgr = nullptr;
    // Optional: the diary opens without a row; when there, it waits for the unlocks to load.
    UnLockMgr* unLockMgr = nullptr;
    // Where the common reward screen opens; none in a world without screens.
    LumoFrameWork::UIManager* uiMgr = nullptr;

private:
    void Init(const engine::Action<>& callBack);
    void InitUnlock();
    void InitAllTask();
    void InitRewardInfos();
    void InitOrder();
    void NewDiaryTaskInfo(const DiaryTable* row, NetDiaryTaskInfo* line);
    void OnDiaryTaskInfoChange(DiaryTaskInfo* task);
    void UpdateOpenDay();
    void Close();
    std::vector<RewardInfo> TakeReward(const std::vector<std::int32_t>& ids,
                                       const std::vector<std::int32_t>& nums);
    void UnregisterTasks();
    void SaveEarned();

    std::optional<NetDiaryTask> m_Record;
    std::vector<std::unique_ptr<DiaryTaskInfo>> m_Tasks;
    // Every handler kept for the manager's whole run (the tasks' changes); Dispose clears them
    // in one call.
    std::vector<engine::Connection> m_Connections;
    bool m_InitRun = false;
    bool m_Built = false;
    bool m_Closed = false;
    // The day tick, ended early when the event closes.
    engine::Connection m_Tick;
    engine::LifetimeGuard m_Lifetime;
};
