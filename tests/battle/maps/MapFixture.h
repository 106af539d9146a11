#pragma once

#include "player/PlayerFixture.h"

#include "battle/maps/MapMgr.h"
#include "engine/core/Connection.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace battle_test
{

// The player record on the real content with the unlock manager and the map manager, made in
// the loading order. Every task event the map manager dispatches and every change it announces
// is noted.
class MapFixture : public player_test::PlayerFixture
{
public:
    MapMgr& Maps() { return *Extra<MapMgr>(); }
    UnLockMgr& Unlocks() { return *Extra<UnLockMgr>(); }

    // "FinishLevel1020:101", "ChallengeLevel1002:101", in order.
    std::vector<std::string> TaskEvents;
    std::vector<std::int32_t> BossTimes;
    int MapChanges = 0;

protected:
    MapFixture()
    {
        m_Managers.push_back(
            {10, "UnLockMgr", [](player_test::PlayerFixture&) { return std::make_shared<UnLockMgr>(); }, {}});
        m_Managers.push_back(
            {60, "MapMgr", [](player_test::PlayerFixture&) { return std::make_shared<MapMgr>(); },
             [this](player_test::PlayerFixture&, LumoFrameWork::INetHandler& manager)
             {
                 auto& maps = static_cast<MapMgr&>(manager);
                 m_MapChanged = maps.OnMapChangedEvent.Connect([this] { ++MapChanges; });
                 m_BossTime = maps.OnBossTimeChangedEvent.Connect([this](std::int32_t seconds)
                                                                  { BossTimes.push_back(seconds); });
                 Listen(GameEnum::TaskType::FinishLevel1020, "FinishLevel1020");
                 Listen(GameEnum::TaskType::ChallengeLevel1002, "ChallengeLevel1002");
             }});
    }

    const std::vector<player_test::PlayerExtraManager>& ExtraManagers() const override { return m_Managers; }

    void TearDown() override
    {
        m_MapChanged.Disconnect();
        m_BossTime.Disconnect();
        player_test::PlayerFixture::TearDown();
    }

    // Stores a map record and loads the managers on it.
    void LoadWith(std::int32_t id, std::int32_t maxId)
    {
        StoreRecord(GameEnum::NetType::MapMgr,
                    "{\"Id\":" + std::to_string(id) + ",\"MaxId\":" + std::to_string(maxId) + "}");
        Load();
    }

    // Steps the current map to its last wave as the stage does after each won wave.
    void WinWavesUpToTheLast()
    {
        for (int guard = 0; guard < 20 && !Maps().CurMap()->IsBossWave(); ++guard)
            Maps().NextWave();
    }

    std::vector<player_test::PlayerExtraManager> m_Managers;

private:
    void Listen(GameEnum::TaskType type, std::string name)
    {
        User().RegisterTaskEvent(type, [this, name](int value)
                                 { TaskEvents.push_back(name + ":" + std::to_string(value)); });
    }

    engine::Connection m_MapChanged;
    engine::Connection m_BossTime;
};

} // namespace battle_test
