#pragma once

#include "player/PlayerFixture.h"

#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "engine/core/Log.h"
#include "liveops/dailytask/DailyTaskMgr.h"
#include "liveops/maintask/MainTaskMgr.h"
#include "player/UnLockMgr.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace liveops_test
{

// The player fixture with the real unlock manager, then the daily and the main tasks, in the
// loading state's order. Keeps the last count sent for every red-point key, the values of the
// task events of interest, and the error lines logged.
class TaskFixture : public player_test::PlayerFixture
{
protected:
    void SetUp() override
    {
        m_RedPoints = LumoFrameWork::EventManager::RedPointChangeEvent.Connect(
            [this](const std::string& key, int count) { m_RedPoint[key] = count; });
        m_PreviousSink = engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view line)
            {
                if (level == engine::LogLevel::Error) m_Errors.emplace_back(line);
            });
        PlayerFixture::SetUp();
    }

    void TearDown() override
    {
        PlayerFixture::TearDown();
        engine::Log::SetSink(m_PreviousSink);
        m_RedPoints.Disconnect();
    }

    const std::vector<player_test::PlayerExtraManager>& ExtraManagers() const override
    {
        return TaskManagers();
    }

    static const std::vector<player_test::PlayerExtraManager>& TaskManagers()
    {
        static const std::vector<player_test::PlayerExtraManager> managers = {
            {10, "UnLockMgr", [](player_test::PlayerFixture&) { return std::make_shared<UnLockMgr>(); }, {}},
            {30,
             "DailyTaskMgr",
             [](player_test::PlayerFixture&) { return std::make_shared<DailyTaskMgr>(); },
             {}},
            {40,
             "MainTaskMgr",
             [](player_test::PlayerFixture&) { return std::make_shared<MainTaskMgr>(); },
             {}},
        };
        return managers;
    }

    UnLockMgr& Unlocks() { return *Extra<UnLockMgr>(); }
    DailyTaskMgr& Daily() { return *Extra<DailyTaskMgr>(); }
    MainTaskMgr& Main() { return *Extra<MainTaskMgr>(); }

    void Dispatch(GameEnum::TaskType type, int value) { User().DispatchTaskEvent(type, value); }
    // The map manager's event for a level passed the first time (level 102 opens the daily tasks).
    void PassMap(int id) { Dispatch(GameEnum::TaskType::ChallengeLevel1002, id); }

    // Records every value of the type's channel from now on.
    void Listen(GameEnum::TaskType type)
    {
        User().RegisterTaskEvent(type, [this, type](int value) { m_Heard[type].push_back(value); });
    }

    int RedPoint(const std::string& key) const
    {
        const auto it = m_RedPoint.find(key);
        return it == m_RedPoint.end() ? 0 : it->second;
    }

    bool Logged(const std::string& part) const
    {
        for (const std::string& line : m_Errors)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::map<std::string, int> m_RedPoint;
    std::map<GameEnum::TaskType, std::vector<int>> m_Heard;
    std::vector<std::string> m_Errors;
    engine::Connection m_RedPoints;
    engine::Log::Sink m_PreviousSink;
};

} // namespace liveops_test
