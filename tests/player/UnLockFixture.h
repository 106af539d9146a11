#pragma once

#include "PlayerFixture.h"

#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "player/UnLockInfo.h"
#include "player/UnLockMgr.h"
#include "tables/rows/FunctionUnlockTable.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace player_test
{

// The player fixture with the unlock manager (made first among the extras, as the loading
// state makes it) and a record of every GameUnlockEvent.
class UnLockFixture : public PlayerFixture
{
protected:
    void SetUp() override
    {
        m_Announce = LumoFrameWork::EventManager::GameUnlockEvent.Connect(
            [this](UnLockInfo* info)
            {
                m_Announced.push_back(info != nullptr ? info->Id() : 0);
                m_AnnouncedOpen.push_back(info != nullptr && info->UnLock);
            });
        PlayerFixture::SetUp();
    }

    UnLockMgr& Unlocks() { return *Extra<UnLockMgr>(); }

    // The stage's start event, and the map manager's event for a level passed the first time.
    void StartGame() { User().DispatchTaskEvent(GameEnum::TaskType::None, 0); }
    void PassMap(int id) { User().DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, id); }

    const std::vector<std::int32_t>& Pending() { return Unlocks().Record()->selftUnLockButPreNotUnlockIds; }
    bool IsPending(std::int32_t id)
    {
        return std::find(Pending().begin(), Pending().end(), id) != Pending().end();
    }
    std::vector<const FunctionUnlockTable*> UnlockRows()
    {
        return *Tables().GetTables<FunctionUnlockTable>();
    }

    std::vector<std::int32_t> m_Announced;
    // The UnLock flag of each announced info.
    std::vector<bool> m_AnnouncedOpen;
    engine::Connection m_Announce;
};

} // namespace player_test
