#pragma once

#include "engine/core/Signal.h"

#include <string>

namespace sdk
{

// What the SDK reports when it has finished starting.
struct AdSdkConfiguration
{
    bool isSuccessfullyInitialized = false;
};

// One rewarded-ad callback: the ad unit it is about, and what the callback carries besides.
struct RewardedAdInfo
{
    std::string adUnitId;
    // load failed, display failed: why.
    int errorCode = 0;
    std::string errorMessage;
    // received reward: what was earned.
    std::string rewardLabel;
    int rewardAmount = 0;
    // revenue paid: the amount earned by the showing.
    double revenue = 0.0;
};

// The rewarded-video ad-mediation SDK, as a real one offers it. Every callback arrives on the
// main thread, from the frame loop, never inside the call that caused it.
class IAdMediationSdk : public engine::SignalSource<IAdMediationSdk>
{
public:
    virtual ~IAdMediationSdk() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Starts the SDK; OnSdkInitializedEvent reports the end.
    virtual void InitializeSdk() = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    // Shows the loaded ad of the unit; placement and custom data are not used by the game.
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                                const std::string& customData = "") = 0;

    engine::Signal<IAdMediationSdk, const AdSdkConfiguration&> OnSdkInitializedEvent;
    // The nine rewarded-ad callbacks.
    engine::Signal<IAdMediationSdk, const RewardedAdInfo&> OnAdLoadedEvent;
    engine::Signal<IAdMediationSdk, const RewardedAdInfo&> OnAdLoadFailedEvent;
    engine::Signal<IAdMediationSdk, const RewardedAdInfo&> OnAdDisplayedEvent;
    engine::Signal<IAdMediationSdk, const RewardedAdInfo&> OnAdDisplayFailedEvent;
    engine::Signal<IAdMediationSdk, const RewardedAdInfo&> OnAdClickedEvent;
    engine::Signal<IAdMediationSdk, const RewardedAdInfo&> OnAdRevenuePaidEvent;
    engine::Signal<IAdMediationSdk, const RewardedAdInfo&> OnAdReviewCreativeIdGeneratedEvent;
    engine::Signal<IAdMediationSdk, const RewardedAdInfo&> OnAdReceivedRewardEvent;
    engine::Signal<IAdMediationSdk, const RewardedAdInfo&> OnAdHiddenEvent;
};

} // namespace sdk
