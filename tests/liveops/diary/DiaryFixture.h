/*
 * Sets up a player whose diary event runs on a clock the tests control, and records the signals
 * the event raises. The constructor adds the managers, and SetUp listens for red points before the
 * base class starts the player, so that dots lit during the start are kept. Tests then feed task
 * events, move the time with At or TickAt, and compare the player's holdings with the recorded
 * lists, counters and dots.
 */
#pragma once

#include "platform/PayFixture.h"
#include "support/SignalTestPeer.h"

#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "liveops/diary/MagicBookMgr.h"
#include "liveops/lottery/LotteryMgr.h"
#include "player/EquipmentInfo.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"
#include "player/UnLockMgr.h"
#include "tables/rows/DiaryTable.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace liveops_test
{

// The player record on the real content with the unlocks, the draws and the diary event, in
// the loading order. The first start is 2026-01-01 23:59 (UTC). Keeps the red points, the
// reward lists shown and how often the event closed.
class DiaryFixture : public platform_test::PayFixture
{
public:
    static constexpr std::int64_t Hour = 3600;
    static constexpr std::int64_t Day = 86400;
    // 2026-01-01 00:00 UTC, the event's first day.
    static constexpr std::int64_t FirstDay = 1767225600;
    static constexpr std::int32_t Gems = 1006;

    DiaryFixture()
    {
        m_Managers.push_back(
            {0, "UnLockMgr", [](player_test::PlayerFixture&) { return std::make_shared<UnLockMgr>(); }, {}});
        m_Managers.push_back({0,
                              "LotteryMgr",
                              [](player_test::PlayerFixture&) { return std::make_shared<LotteryMgr>(); },
                              {}});
        m_Managers.push_back(
            {0, "MagicBookMgr", [](player_test::PlayerFixture&) { return std::make_shared<MagicBookMgr>(); },
             [this](player_test::PlayerFixture&, LumoFrameWork::INetHandler& manager)
             {
                 // The listeners are attached here, as the manager is being set up, so that
                 // signals raised while it loads are counted too. A restart after the event's end
                 // relies on this to see its close.
                 auto& book = static_cast<MagicBookMgr&>(manager);
                 m_Shown = book.OnShowRewardsEvent.Connect([this](const std::vector<RewardInfo>& lines)
                                                           { Shown.push_back(lines); });
                 m_Closed = book.OnCloseMagicBook.Connect([this] { ++Closes; });
                 m_Top = book.TakeTopRewardAction.Connect([this] { ++TopActions; });
             }});
    }

protected:
    // Gives 23:59:00 on the first day, 60 seconds before midnight, so a tick at FirstDay + Day is
    // enough to reach the second page.
    std::int64_t StartUtcSeconds() const override { return FirstDay + Day - 60; }

    void SetUp() override
    {
        m_RedPoints = LumoFrameWork::EventManager::RedPointChangeEvent.Connect(
            [this](const std::string& key, int count) { m_Dots[key] = count; });
        PayFixture::SetUp();
    }

    void TearDown() override
    {
        // The managers go first and the listener last. The signal is static and its callback
        // writes to m_Dots, so it must not stay connected once the fixture is gone.
        PayFixture::TearDown();
        m_RedPoints.Disconnect();
    }

    MagicBookMgr& Book() { return *Extra<MagicBookMgr>(); }
    DiaryTaskInfo& Task(std::int32_t id)
    {
        // The id must exist: a missing one is reported by the expectation, but the pointer is
        // still dereferenced for the returned reference.
        DiaryTaskInfo* task = Book().GetDiaryTaskInfo(id);
        EXPECT_NE(task, nullptr) << "no task " << id;
        return *task;
    }
    double GemsHeld() { return User().GetRewardCount(Gems); }
    std::int64_t AllCopies()
    {
        // Adds up equipment, partners and skills, so the draws of a box can be counted whichever
        // pool they came from.
        std::int64_t total = 0;
        for (const auto& info : User().AllEquipmentInfos)
            total += info->CurCount();
        for (const auto& info : User().AllPartnerInfos)
            total += info->CurCount();
        for (const auto& info : User().AllSkillInfos)
            total += info->CurCount();
        return total;
    }
    void Event(GameEnum::TaskType type, int value) { User().DispatchTaskEvent(type, value); }
    // Every task finished by the events its rule needs.
    void FinishAll()
    {
        // Walks over a copy, because a task that finishes moves to the front of the manager's own
        // list and would upset a loop over it.
        for (const DiaryTaskInfo* task : std::vector<DiaryTaskInfo*>(Book().AllDiaryTaskInfos))
        {
            // A special id has to be matched exactly, so its target is sent once as the value,
            // such as 104 for level 104. Step tasks gain one per event whatever the value, so a
            // target of 4 takes four events. The rest add up the value and are done in one event.
            if (task->Table->IsSpecialId)
                Event(task->TaskType, task->TotalCount);
            else if (task->IsSpecial || task->isSign)
                for (int i = 0; i < task->TotalCount; ++i)
                    Event(task->TaskType, 1);
            else
                Event(task->TaskType, task->TotalCount);
        }
    }
    // Returns -1 when no change was heard for the task, which differs from 0, a dot that was
    // reported as out.
    int Dot(std::int32_t taskId) const
    {
        const auto found = m_Dots.find(MagicBookMgr::RedPointKey(taskId));
        return found != m_Dots.end() ? found->second : -1;
    }
    void At(std::int64_t utc) { App().Clock().SetUtcSeconds(utc); }
    // Moves the clock and raises the one-second tick at once, so the manager reacts without frames
    // being run; At alone leaves it unaware until something reads the time.
    void TickAt(std::int64_t utc)
    {
        At(utc);
        engine::SignalTestPeer::Raise(GameTimer().OneSecondTickIgnorePauseListener);
    }

    std::vector<std::vector<RewardInfo>> Shown;
    int Closes = 0;
    int TopActions = 0;
    std::map<std::string, int> m_Dots;
    engine::Connection m_RedPoints;
    engine::Connection m_Shown;
    engine::Connection m_Closed;
    engine::Connection m_Top;
};

} // namespace liveops_test
