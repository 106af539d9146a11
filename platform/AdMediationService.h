#pragma once

#include "platform/RuntimePlatform.h"

#include "engine/core/Action.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/routine/Task.h"

#include <string>
#include <vector>

namespace engine
{
class StoredSettings;
}

namespace sdk
{
class IAdMediationSdk;
struct AdSdkConfiguration;
struct RewardedAdInfo;
} // namespace sdk

// The outcome of the rewarded ad being shown.
enum class RewardedAdsResult
{
    None = 0,
    Failed = 1,
    Success = 2,
};

// Rewarded video ads through the ad-mediation SDK (sdk::SdkRegistry::Ads()): starts it, keeps
// one ad loaded (retrying a failed load after 2, 4, ... 64 seconds of real time) and turns the
// SDK's callbacks into one answer per show: did the player earn the reward? Owned by
// SDKService; every SDK callback arrives on the main thread.
class AdMediationService
{
public:
    // Fills the ids from the main stored settings and the platform they name.
    AdMediationService();
    // The ids from settings, for the platform given.
    AdMediationService(engine::StoredSettings& settings, RuntimePlatform platform);
    ~AdMediationService();
    AdMediationService(const AdMediationService&) = delete;
    AdMediationService& operator=(const AdMediationService&) = delete;

    // True when the SDK reports a successful start; faulted when starting it throws.
    engine::Task<bool> Init();
    void LoadRewardedAd();
    // True only when the player earned the reward.
    engine::Task<bool> ShowRewardedAd();
    // The same; onComplete (when set) gets the answer, false also when the show throws.
    void ShowRewardedAd(engine::Action<bool> onComplete);
    // Retries a failed load once its time has come; deltaTime is not used.
    void TickFrame(float deltaTime);
    // Subscribes to the SDK's nine rewarded-ad callbacks (again: the old ones are dropped).
    void InitRewardedAds();

    const std::string& APPID() const { return m_APPID; }
    const std::string& RewardedAdsID() const { return m_RewardedAdsID; }
    int RewardAdsRetryAttempt() const { return m_RewardAdsRetryAttempt; }
    double RewardAdsRetryTime() const { return m_RewardAdsRetryTime; }
    RewardedAdsResult Result() const { return m_RewardedAdsResult; }

private:
    void OnSdkInitialized(const sdk::AdSdkConfiguration& configuration);
    void OnRewardedAdLoadedEvent(const sdk::RewardedAdInfo& info);
    void OnRewardedAdLoadFailedEvent(const sdk::RewardedAdInfo& info);
    void OnRewardedAdDisplayedEvent(const sdk::RewardedAdInfo& info);
    void OnRewardedAdFailedToDisplayEvent(const sdk::RewardedAdInfo& info);
    void OnRewardedAdClickedEvent(const sdk::RewardedAdInfo& info);
    void OnRewardedAdRevenuePaidEvent(const sdk::RewardedAdInfo& info);
    void OnRewardedAdReviewCreativeIdGeneratedEvent(const sdk::RewardedAdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const sdk::RewardedAdInfo& info);
    void OnRewardedAdHiddenEvent(const sdk::RewardedAdInfo& info);
    // A hide or a display failure ends the show as failed, unless the reward came first.
    void EndWithoutReward();

    std::string m_APPIDAndroid;
    std::string m_RewardedAdsIDAndroid;
    std::string m_APPIDIOS;
    std::string m_RewardedAdsIDIOS;
    RuntimePlatform m_Platform = RuntimePlatform::Android;

    std::string m_APPID;
    std::string m_RewardedAdsID;
    int m_RewardAdsRetryAttempt = 0;
    double m_RewardAdsRetryTime = 0.0;
    RewardedAdsResult m_RewardedAdsResult = RewardedAdsResult::None;

    engine::Connection m_InitializedConnection;
    std::vector<engine::Connection> m_AdConnections;
    engine::LifetimeGuard m_Lifetime;
};
