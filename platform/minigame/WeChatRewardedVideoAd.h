#pragma once

#include "platform/minigame/RewardedVideoAd.h"

#include "sdk/minigame/IMiniGameHost.h"

#include "engine/routine/TaskCompletionSource.h"

#include <memory>
#include <string>

// The host's rewarded video for one ad unit, shown again at every show.
class WeChatRewardedVideoAd : public Ferrant::Ad::RewardedVideoAd
{
public:
    static constexpr const char* AlreadyShowing = "广告正在播放";

    explicit WeChatRewardedVideoAd(const std::string& adUnitId);
    ~WeChatRewardedVideoAd() override;

    // A show while one is open completes at once with played false and AlreadyShowing, so the
    // open one keeps its close handler and its caller its answer.
    engine::Task<ShowResult> show(ShowOption option) override;

    std::unique_ptr<sdk::IMiniGameRewardedAd> ad;
    // Set only while a shown ad is open.
    sdk::IMiniGameRewardedAd::CloseHandler closeAction;

private:
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    bool m_Showing = false;
};
