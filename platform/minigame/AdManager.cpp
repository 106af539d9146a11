/*
 * Passes a rewarded-video request on to the installed ad object, or builds a failed result itself
 * when none has been set.
 */
#include "platform/minigame/AdManager.h"

namespace Ferrant::Ad
{

engine::Task<RewardedVideoAd::ShowResult> AdManager::showRewardedVideoAd(RewardedVideoAd::ShowOption option)
{
    if (RewardedVideoAdInstance) return RewardedVideoAdInstance->show(std::move(option));
    RewardedVideoAd::ShowResult result;
    result.code = -1;
    result.message = NoInstance;
    return engine::Task<RewardedVideoAd::ShowResult>::FromResult(std::move(result));
}

} // namespace Ferrant::Ad
