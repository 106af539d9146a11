#pragma once

#include "player/PlayerFixture.h"

#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "liveops/sign/SignMgr.h"
#include "player/UnLockMgr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace liveops_test
{

// The player record on the real content with the unlock manager and the sign-in manager made
// after it, as the loading state makes them; every red-point change and every sign task event
// is recorded.
class SignFixture : public player_test::PlayerFixture
{
protected:
    static constexpr std::int64_t Day = 86400;

    void SetUp() override
    {
        m_RedPoints = LumoFrameWork::EventManager::RedPointChangeEvent.Connect(
            [this](const std::string& key, int count) { m_Dots[key] = count; });
        PlayerFixture::SetUp();
    }

    void TearDown() override
    {
        PlayerFixture::TearDown();
        m_RedPoints.Disconnect();
    }

    const std::vector<player_test::PlayerExtraManager>& ExtraManagers() const override
    {
        return SignManagers();
    }

    static const std::vector<player_test::PlayerExtraManager>& SignManagers()
    {
        static const std::vector<player_test::PlayerExtraManager> managers = {
            {10, "UnLockMgr", [](player_test::PlayerFixture&) { return std::make_shared<UnLockMgr>(); }, {}},
            {50, "SignMgr", [](player_test::PlayerFixture&) { return std::make_shared<SignMgr>(); },
             [](player_test::PlayerFixture& fixture, LumoFrameWork::INetHandler&)
             { static_cast<SignFixture&>(fixture).WatchSignTask(); }}};
        return managers;
    }

    SignMgr& Signs() { return *Extra<SignMgr>(); }
    const NetSign& Record() { return *Signs().Record(); }

    // The stage's start event opens the features without condition (sign-in among them).
    void StartGame() { User().DispatchTaskEvent(GameEnum::TaskType::None, 0); }

    // The clock moves on and the running game sees the new local date.
    void NextDay(std::int64_t days = 1)
    {
        App().Clock().AdvanceSeconds(static_cast<double>(days * Day));
        LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    }

    int Dot(std::int32_t signId)
    {
        const auto found = m_Dots.find(SignMgr::RedPointKey(signId));
        return found != m_Dots.end() ? found->second : -1;
    }

    // Ids of the days that can be signed now.
    std::vector<std::int32_t> Signable()
    {
        std::vector<std::int32_t> ids;
        for (const auto& info : Signs().AllSignInfos())
            if (info->CanSign) ids.push_back(info->Id());
        return ids;
    }

    void WatchSignTask() { User().RegisterTaskEvent(GameEnum::TaskType::FinishSign1027, m_SignTask); }

    std::map<std::string, int> m_Dots;
    std::vector<int> m_SignEvents;
    UserMgr::TaskHandler m_SignTask = [this](int value) { m_SignEvents.push_back(value); };
    engine::Connection m_RedPoints;
};

} // namespace liveops_test
