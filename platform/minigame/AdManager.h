#pragma once

#include "platform/minigame/RewardedVideoAd.h"

#include <memory>

namespace Ferrant::Ad
{

class AdManager
{
public:
    static constexpr const char* NoInstance = "未设置广告实例";

    static inline std::shared_ptr<RewardedVideoAd> RewardedVideoAdInstance;

    static void SetRewardedVideoAd(std::shared_ptr<RewardedVideoAd> ad)
    {
        RewardedVideoAdInstance = std::move(ad);
    }
    // Without an instance: completed at once, not played, code -1, NoInstance.
    static engine::Task<RewardedVideoAd::ShowResult> showRewardedVideoAd(RewardedVideoAd::ShowOption option);
};

} // namespace Ferrant::Ad
