/*
 * Turns the host's callback-style rewarded ad into one awaitable result per show, with an
 * analytics event at each stage. A show is tracked and refused at once when there is no ad or one
 * is open. Otherwise the host's success callback installs a close handler, and the result waits
 * for that close, while the failure callback answers directly. m_Showing spans the whole time from
 * request to close or failure.
 */
#include "platform/minigame/WeChatRewardedVideoAd.h"

#include "platform/minigame/AnalyticsManager.h"

#include "sdk/SdkRegistry.h"

#include "engine/core/Log.h"

using Ferrant::Analytics::AnalyticsManager;
using Ferrant::Analytics::Properties;

WeChatRewardedVideoAd::WeChatRewardedVideoAd(const std::string& adUnitId)
    : ad(sdk::SdkRegistry::MiniGameHost().CreateRewardedVideoAd(adUnitId))
{
    // Captures nothing of this object, so it needs no alive check.
    if (ad) ad->OnError([](const std::string& message) { engine::Log::Info("ad error:" + message); });
}

WeChatRewardedVideoAd::~WeChatRewardedVideoAd()
{
    *m_Alive = false;
    if (ad && closeAction) ad->OffClose(closeAction);
}

engine::Task<WeChatRewardedVideoAd::ShowResult> WeChatRewardedVideoAd::show(ShowOption option)
{
    engine::TaskCompletionSource<ShowResult> source;
    // Built once, so every event of this show carries the same page and tag.
    const Properties properties = {{"video_ad_page", option.page}, {"video_ad_tag", option.tag}};
    AnalyticsManager::Track("TryPlayVideoAd", properties);
    if (!ad || m_Showing)
    {
        ShowResult result;
        result.code = -1;
        result.message = ad ? AlreadyShowing : "no ad";
        source.SetResult(std::move(result));
        return source.Task();
    }
    m_Showing = true;
    const std::weak_ptr<bool> alive = m_Alive;
    ad->Show(
        [this, alive, source, properties]() mutable
        {
            // The host may call back after this object is gone; members may be touched only past
            // this check.
            if (alive.expired()) return;
            AnalyticsManager::Track("VideoAdSuccess", properties);
            // Kept as a shared pointer because OffClose must be given the same handler that
            // OnClose got.
            closeAction = std::make_shared<std::function<void(bool, const std::string&)>>(
                [this, alive, source, properties](bool isEnded, const std::string& message) mutable
                {
                    if (alive.expired()) return;
                    AnalyticsManager::Track(isEnded ? "VideoAdEnded" : "VideoAdClosed", properties);
                    engine::Log::Info(std::string("ad close:") + (isEnded ? "True" : "False"));
                    ShowResult result;
                    result.played = true;
                    // An ad closed early still counts as played, with code 0, but earns no reward.
                    result.gotReward = isEnded;
                    result.code = 0;
                    result.message = message;
                    // The handler is dropped only after its last use of what it captured.
                    const auto handler = closeAction;
                    ad->OffClose(handler);
                    closeAction.reset();
                    // Cleared before the result is set, so a caller that goes on from it can show
                    // again.
                    m_Showing = false;
                    source.SetResult(std::move(result));
                });
            ad->OnClose(closeAction);
        },
        [this, alive, source, properties](int code, const std::string& message) mutable
        {
            if (alive.expired()) return;
            AnalyticsManager::Track("VideoAdFailed", properties);
            m_Showing = false;
            ShowResult result;
            result.code = code;
            result.message = message;
            source.SetResult(std::move(result));
        });
    return source.Task();
}
