/*
 * Runs the soft guide on the real task chain and records its show and hide events as strings in
 * the order they come, such as "show:1026:1" for type and receive flag. The guide gets its tables
 * and task manager before Init(), and is disposed before the fixture that owns them.
 */
#include "liveops/TaskFixture.h"

#include "core/events/EventManager.h"
#include "liveops/maintask/MainTaskMgr.h"
#include "support/EventRecorder.h"
#include "tables/rows/SoftGuideTable.h"
#include "ui/guide/SoftGuideMgr.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace liveops_test
{
namespace
{

// The soft guide on the real main-task chain and the game's hint rows.
class MainTaskSoftGuideTest : public TaskFixture
{
protected:
    void SetUp() override
    {
        TaskFixture::SetUp();
        // A fatal failure or skip in the base SetUp() does not stop this one, and the managers
        // used below might not exist.
        if (HasFatalFailure() || IsSkipped()) return;
        using LumoFrameWork::EventManager;
        // Connected before Init(), so the test would also see an event raised during it.
        m_Show = EventManager::ShowSoftGuideEvent.Connect(
            [this](GameEnum::TaskType type, int receive)
            { m_Events.Record("show", static_cast<int>(type), receive); });
        m_Hide = EventManager::HideSoftGuideEvent.Connect([this] { m_Events.Record("hide"); });
        m_Soft.tableManager = &Tables();
        m_Soft.mainTaskMgr = &Main();
        m_Soft.Init();
    }

    void TearDown() override
    {
        // Goes first, while the tables and the task manager it points to still exist.
        m_Soft.Dispose();
        TaskFixture::TearDown();
    }

    SoftGuideMgr m_Soft;
    testing_support::EventRecorder m_Events;
    // Declared after m_Events, so both connections are destroyed before the recorder their
    // handlers write to.
    engine::Connection m_Show;
    engine::Connection m_Hide;
};

TEST_F(MainTaskSoftGuideTest, TheHintFollowsTheCurrentMainTaskAndItsState)
{
    EXPECT_TRUE(m_Events.Events().empty());
    // 10001 asks for level 103: done, its take button is pointed at.
    PassMap(103);
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"show:1026:1"}));
    // Taken: 10002 (kills) is current and open.
    m_Events.Clear();
    Main().TakeReward();
    ASSERT_EQ(Main().CurMainTaskInfo()->Id(), 10002);
    // The old hint is hidden before the new one shows; the 0 marks a task still open, where 1
    // meant a reward to take.
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"hide", "show:1001:0"}));
    ASSERT_NE(m_Soft.CurrentTable(), nullptr);
    EXPECT_EQ(m_Soft.CurrentTable()->MainTaskId, 10002);
}

} // namespace
} // namespace liveops_test
