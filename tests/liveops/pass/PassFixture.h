#pragma once

#include "liveops/LiveOpsPayFixture.h"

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
class PassFixture : public LiveOpsPayFixture
{
public:
    PassFixture()
    {
        m_Managers.push_back({0,
                              "LotteryMgr",
                              [](player_test::PlayerFixture&) { return std::make_shared<LotteryMgr>(); },
                              {}});
        m_Managers.push_back(
            {0, "PassMgr", [](player_test::PlayerFixture&) { return std::make_shared<PassMgr>(); },
             [this](player_test::PlayerFixture&, LumoFrameWork::INetHandler& manager)
             {
                 m_Shown = static_cast<PassMgr&>(manager).OnShowRewardsEvent.Connect(
                     [this](const std::vector<RewardInfo>& lines) { Shown.push_back(lines); });
             }});
    }

protected:
    PassMgr& Pass() { return *Extra<PassMgr>(); }
    PassLocalExpInfo& Level() { return Pass().GetPassLocalExpInfo(); }
    std::int64_t AllCopies()
    {
        std::int64_t total = 0;
        for (const auto& info : User().AllEquipmentInfos)
            total += info->CurCount();
        for (const auto& info : User().AllPartnerInfos)
            total += info->CurCount();
        for (const auto& info : User().AllSkillInfos)
            total += info->CurCount();
        return total;
    }
};

} // namespace liveops_test
