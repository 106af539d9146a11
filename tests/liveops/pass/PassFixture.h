#pragma once

#include "platform/PayFixture.h"

#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "engine/core/Log.h"
#include "liveops/lottery/LotteryMgr.h"
#include "liveops/pass/PassMgr.h"
#include "player/EquipmentInfo.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace liveops_test
{

// The player record on the real content with the payment gate on a fake store, the draws and
// the battle pass, in the loading order. Keeps the last count of every red-point key, the
// reward lists shown and the error lines logged.
class PassFixture : public platform_test::PayFixture
{
public:
    static constexpr std::int32_t Gems = 1006;

    PassFixture()
    {
        m_Managers.push_back({0, "LotteryMgr", [](player_test::PlayerFixture&) { return std::make_shared<LotteryMgr>(); }, {}});
        m_Managers.push_back({0, "PassMgr", [](player_test::PlayerFixture&) { return std::make_shared<PassMgr>(); },
                              [this](player_test::PlayerFixture&, LumoFrameWork::INetHandler& manager)
                              {
                                  m_Shown = static_cast<PassMgr&>(manager).OnShowRewardsEvent.Connect(
                                      [this](const std::vector<RewardInfo>& lines) { Shown.push_back(lines); });
                              }});
    }

protected:
    void SetUp() override
    {
        m_RedPoints = LumoFrameWork::EventManager::RedPointChangeEvent.Connect(
            [this](const std::string& key, int count) { m_Dots[key] = count; });
        m_PreviousSink = engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view line)
            {
                if (level == engine::LogLevel::Error) m_Errors.emplace_back(line);
            });
        PayFixture::SetUp();
    }

    void TearDown() override
    {
        PayFixture::TearDown();
        engine::Log::SetSink(m_PreviousSink);
        m_RedPoints.Disconnect();
    }

    PassMgr& Pass() { return *Extra<PassMgr>(); }
    PassLocalExpInfo& Level() { return Pass().GetPassLocalExpInfo(); }
    double GemsHeld() { return User().GetRewardCount(Gems); }
    std::int64_t AllCopies()
    {
        std::int64_t total = 0;
        for (const auto& info : User().AllEquipmentInfos) total += info->CurCount();
        for (const auto& info : User().AllPartnerInfos) total += info->CurCount();
        for (const auto& info : User().AllSkillInfos) total += info->CurCount();
        return total;
    }
    int Dot(const std::string& key) const
    {
        const auto found = m_Dots.find(key);
        return found != m_Dots.end() ? found->second : -1;
    }
    bool Logged(const std::string& part) const
    {
        for (const std::string& line : m_Errors)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    void At(std::int64_t utc) { App().Clock().SetUtcSeconds(utc); }
    // One second of the timer's ignore-pause list at that time: the season, then the tasks.
    void TickAt(std::int64_t utc)
    {
        At(utc);
        GameTimer().OneSecondTickIgnorePauseListener.Invoke();
    }

    std::vector<std::vector<RewardInfo>> Shown;
    std::map<std::string, int> m_Dots;
    std::vector<std::string> m_Errors;
    engine::Connection m_RedPoints;
    engine::Connection m_Shown;
    engine::Log::Sink m_PreviousSink;
};

} // namespace liveops_test
