#pragma once

#include "player/PlayerFixture.h"
#include "support/SignalTestPeer.h"

#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "engine/core/Log.h"
#include "liveops/ICurWaveDrops.h"
#include "liveops/flywelfare/FlyWelfareMgr.h"
#include "liveops/luckdraw/LuckDrawMgr.h"
#include "liveops/placement/PlacementMgr.h"
#include "player/UnLockMgr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace liveops_test
{

// The main-line map as the idle rewards and the chests read it, set by the test.
class FakeWaveDrops final : public ICurWaveDrops
{
public:
    LumoFrameWork::INetHandler* MapHandler() override { return nullptr; }
    std::optional<double> CurWaveFirstDropCount() const override { return drops; }
    std::int32_t CurMapStageId() const override { return stage; }

    std::optional<double> drops = 10.0;
    std::int32_t stage = 101;
};

// The player record on the real content with the unlock manager, the idle rewards, the wheel
// and the chests made after it as the loading state makes them, over a map the test sets; the
// red points and the error lines are recorded.
class IdleFixture : public player_test::PlayerFixture
{
protected:
    static constexpr std::int64_t Hour = 3600;
    static constexpr std::int64_t Day = 86400;

    void SetUp() override
    {
        m_PreviousSink = engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view line)
            {
                if (level == engine::LogLevel::Error) m_Errors.emplace_back(line);
            });
        m_RedPoints = LumoFrameWork::EventManager::RedPointChangeEvent.Connect(
            [this](const std::string& key, int count) { m_Dots[key] = count; });
        PlayerFixture::SetUp();
    }

    void TearDown() override
    {
        PlayerFixture::TearDown();
        m_RedPoints.Disconnect();
        engine::Log::SetSink(m_PreviousSink);
    }

    const std::vector<player_test::PlayerExtraManager>& ExtraManagers() const override
    {
        return IdleManagers();
    }

    static const std::vector<player_test::PlayerExtraManager>& IdleManagers()
    {
        static const std::vector<player_test::PlayerExtraManager> managers = {
            {10, "UnLockMgr", [](player_test::PlayerFixture&) { return std::make_shared<UnLockMgr>(); }, {}},
            {50, "PlacementMgr", [](player_test::PlayerFixture&) { return std::make_shared<PlacementMgr>(); },
             [](player_test::PlayerFixture& fixture, LumoFrameWork::INetHandler& manager)
             { static_cast<PlacementMgr&>(manager).mapMgr = &static_cast<IdleFixture&>(fixture).m_Map; }},
            {51,
             "LuckDrawMgr",
             [](player_test::PlayerFixture&) { return std::make_shared<LuckDrawMgr>(); },
             {}},
            {52, "FlyWelfareMgr",
             [](player_test::PlayerFixture&) { return std::make_shared<FlyWelfareMgr>(); },
             [](player_test::PlayerFixture& fixture, LumoFrameWork::INetHandler& manager)
             { static_cast<FlyWelfareMgr&>(manager).mapMgr = &static_cast<IdleFixture&>(fixture).m_Map; }}};
        return managers;
    }

    PlacementMgr& Idle() { return *Extra<PlacementMgr>(); }
    LuckDrawMgr& Wheel() { return *Extra<LuckDrawMgr>(); }
    FlyWelfareMgr& Chests() { return *Extra<FlyWelfareMgr>(); }
    UnLockMgr& Unlocks() { return *Extra<UnLockMgr>(); }

    // The start event and the main-line levels up to 110 passed: the chests (103), the idle
    // rewards (104) and the wheel (109) unlock.
    void OpenFeatures()
    {
        User().DispatchTaskEvent(GameEnum::TaskType::None, 0);
        for (int level = 101; level <= 110; ++level)
            User().DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, level);
    }

    void Advance(std::int64_t seconds) { App().Clock().AdvanceSeconds(static_cast<double>(seconds)); }
    // The device clock set back (the monotonic clock goes on); a negative value sets it
    // forward again by as much, with no real time passing.
    void SetClockBack(std::int64_t seconds)
    {
        App().Clock().SetUtcSeconds(App().Clock().UtcSeconds() - seconds);
    }
    // The clock moves on and the running game sees the new local date.
    void NextDay(std::int64_t days = 1)
    {
        Advance(days * Day);
        LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    }
    // Seconds of the timer's one-second tick.
    void Tick(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            engine::SignalTestPeer::Raise(GameTimer().OneSecondTickIgnorePauseListener);
    }

    bool Logged(const std::string& part) const
    {
        for (const std::string& line : m_Errors)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    int Dot(const std::string& key) const
    {
        const auto found = m_Dots.find(key);
        return found != m_Dots.end() ? found->second : -1;
    }

    FakeWaveDrops m_Map;
    std::map<std::string, int> m_Dots;
    std::vector<std::string> m_Errors;
    engine::Log::Sink m_PreviousSink;
    engine::Connection m_RedPoints;
};

} // namespace liveops_test
