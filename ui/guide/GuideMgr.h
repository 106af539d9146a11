#pragma once

#include "engine/core/Connection.h"
#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "ui/guide/NetGuideData.h"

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
} // namespace LumoFrameWork

class GuideCommandItem;
class GuideGroupInfo;
class IGuideUnLockSource;
class TableManager;

// The tutorial guide: builds the groups of the guide table, starts a group when its feature
// unlocks (or when the battle asks), shows each step over its registered target, moves on when
// the target is tapped, and keeps the progress in record kind 13 so a group left halfway
// resumes at its last checkpoint.
class GuideMgr : public LumoFrameWork::INetHandler,
                 public LumoFrameWork::IDispose,
                 public Injection::IInjectable
{
public:
    // The tracking point of each step shown: (guide_name, guide_steps, total_guide_steps).
    using StepTracker = engine::Action<const std::string&, std::int32_t, std::int32_t>;
    // The group of a lost boss fight: only the battle starts it (ActiveGuideGroupManual), never
    // its feature's unlock nor a resume at start, so a player who loses no boss fight never meets it.
    static constexpr std::int32_t FirstBossFailGroup = 21;

    GuideMgr();
    ~GuideMgr() override;
    GuideMgr(const GuideMgr&) = delete;
    GuideMgr& operator=(const GuideMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    // Loads record kind 13 and arms the guide (Init now, or once the unlock manager is ready);
    // becomes ready and calls callBack without waiting for a deferred Init.
    void InitNetData(engine::Action<> callBack) override;
    void SaveNetData() override;
    // Releases the step-action subscription and every hook the groups hold.
    void Dispose() override;

    // Builds the groups, resumes the saved group, subscribes to step actions. Runs once.
    void Init();
    // Registers a static target under its command id; the first live one registered stays.
    void AddCommand(GuideCommandItem* item);
    // Registers a target of a list under its command in place of the one there: the list's cells
    // are reused, so the cell a step should point at changes with what the list shows.
    void ReplaceCommand(GuideCommandItem* item);
    GuideCommandItem* GetCommandItem(std::int32_t commandId) const;
    GuideGroupInfo* GetGuideGroupInfo(std::int32_t groupId) const;
    // Starts or resumes the group unless it has ended; nothing for an unknown id.
    void ActiveGuideGroupManual(std::int32_t groupId);
    // A target was tapped (OnCurGuideStepActionEvent).
    void CurGuideStepAction(int commandId);
    void OnGroupStartGuide(GuideGroupInfo* info);
    void OnGroupInfoChange(GuideGroupInfo* info);
    void OnPreNotFinish(GuideGroupInfo* info);
    // Shows the current group's current step again.
    void Reguide();
    // Guide steps never replace an ad.
    bool CanSkipAd() const { return false; }

    bool Finished() const { return netGuideData && netGuideData->Finished; }
    // The group that runs now or ran last.
    GuideGroupInfo* CurGuideGroupInfo() const { return m_CurGuideGroupInfo; }
    const std::vector<std::unique_ptr<GuideGroupInfo>>& GuideGroupInfos() const { return guideGroupInfos; }
    // Whether a tapped step is waiting out its delay before the next one shows.
    bool IsNextGuidePending() const { return static_cast<bool>(m_PendingNext); }

    // Injected; all three required, checked once in InitNetData.
    LumoFrameWork::Timer* timer = nullptr;
    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    TableManager* tableMgr = nullptr;
    // Optional: the unlock manager lives above the UI, and whoever makes the guide hands it over
    // before InitNetData. Without it no group starts by an unlock, only when asked.
    IGuideUnLockSource* unLockMgr = nullptr;
    // Set by the platform layer to send each step's tracking point.
    StepTracker GuideStepTracker;

    std::optional<NetGuideData> netGuideData;
    std::map<std::int32_t, engine::Handle<GuideCommandItem>> commandItems;
    std::vector<std::unique_ptr<GuideGroupInfo>> guideGroupInfos;

private:
    friend class GuideGroupInfo;

    // Sends the tracking point of a shown step; a failure is logged, never passed on.
    void TrackStep(const std::string& guideName, std::int32_t guideSteps, std::int32_t totalGuideSteps);
    // The delayed step change: NextGuide on whatever group is current then.
    void DelayedNextGuide();
    void Subscribe(GuideGroupInfo& group);
    void AddFinished(std::int32_t groupId);

    GuideGroupInfo* m_CurGuideGroupInfo = nullptr;
    bool m_InitRun = false;
    // Set once the required services were found; a guide without them builds and saves nothing.
    bool m_Started = false;
    // Every handler the guide keeps while it runs, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    engine::Handle<engine::Object> m_PendingNext;
};
