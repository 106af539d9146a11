#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <vector>

namespace LumoFrameWork
{
class Timer;
}

class GuideCommandItem;
class GuideCommandTable;
class GuideMgr;
class GuideTable;
class UnLockInfo;

// One group of tutorial steps at run time: its rows, the step it is at, whether it has ended,
// and the hooks by which its feature's unlock starts (or drops) it.
class GuideGroupInfo
{
public:
    using GroupCallback = engine::Signal<GuideGroupInfo, GuideGroupInfo*>;

    // info: the unlock entry of the group's feature while it is still locked (nullptr
    // otherwise); the group hooks itself onto it. The rows are the group's, in file order, with
    // the command row of each (nullptr where the command id has none).
    GuideGroupInfo(GuideMgr* guideMgr, LumoFrameWork::Timer* timer, UnLockInfo* info,
                   std::vector<const GuideTable*> tables, std::vector<const GuideCommandTable*> commandTables,
                   std::int32_t groupId, bool finished);
    ~GuideGroupInfo();
    GuideGroupInfo(const GuideGroupInfo&) = delete;
    GuideGroupInfo& operator=(const GuideGroupInfo&) = delete;

    // Raised when the group is dropped.
    GroupCallback OnPreNotFinishEvent;
    // Raised after a step change or when the group ends.
    GroupCallback OnChangeEvent;
    // Raised when the group starts or resumes.
    GroupCallback OnStartGuideEvent;

    // The group that must be finished first, or nullptr.
    GuideGroupInfo* PreGuideGroupInfo = nullptr;
    std::int32_t GroupId = 0;
    // The current step.
    const GuideTable* Table = nullptr;
    // The command of the current step; nullptr when its command id has no row.
    const GuideCommandTable* CommandTable = nullptr;
    // The target of the current step; reads none once its control is destroyed.
    engine::Handle<GuideCommandItem> guideCommandItem;
    // Finished or dropped.
    bool Finished = false;

    std::vector<const GuideTable*> tables;
    std::vector<const GuideCommandTable*> commandTables;
    // The checkpoint rows, in file order.
    std::vector<const GuideTable*> keyTables;
    UnLockInfo* info = nullptr;
    // The guide that made the group; always there.
    GuideMgr* guideMgr = nullptr;
    LumoFrameWork::Timer* timer = nullptr;

    // Whether the group has been started or resumed and has not ended: only then do taps on
    // its targets move it on.
    bool IsRunning() const { return m_Running && !Finished; }

    // Takes the command and the target of the current step.
    void RefreshTable();
    void InitPreGuideGroupInfo(GuideGroupInfo* guideGroupInfo);
    // Starts (0) or resumes after step hadGuideId, through the checkpoints.
    void ActiveGuide(int hadGuideId);
    // The unlock hook.
    void ActiveGuide(UnLockInfo* unLockInfo);
    // The drop hook: the feature's own condition is met while its prerequisite is still locked.
    void SelfUnLockButPreNotUnlock2SetGuideGroupFinish(UnLockInfo* unLockInfo);
    // Shows the current step.
    void ToGuide();
    // Moves to the next step and shows it, or ends the group.
    void NextGuide();
    // The row of the current step's NextGuideId; the current row at the end of the group (or
    // when that id names no row of the group).
    const GuideTable* GetNextTable() const;
    const GuideCommandTable* GetNextCommandTable() const;
    // Whether the current step has a next step in this group.
    bool HasNextTable() const;
    void Reguide();
    // Unhooks the group from its unlock entry.
    void DetachUnLock();

private:
    const GuideTable* FindRow(std::int32_t id) const;
    const GuideCommandTable* FindCommand(std::int32_t commandId) const;
    void End();

    bool m_Running = false;
    // Our hooks on the unlock entry (the unlock manager may go first), cleared in one call.
    std::vector<engine::Connection> m_UnlockHooks;
};
