#pragma once

#include "sdk/SdkCallbackQueue.h"
#include "sdk/ads/IAdMediationSdk.h"
#include "sdk/ads/RewardedAdOverlay.h"

#include "engine/core/Connection.h"

#include <map>
#include <memory>
#include <string>

namespace engine
{
class StoredSettings;
}

namespace sdk
{

// The ad-mediation SDK on this machine. An ad loads after sdk.ads.load_seconds (or fails to,
// when sdk.ads.fill is 0), plays for sdk.ads.length_seconds as a RewardedAdOverlay, rewards at
// its end (sdk.ads.result "reward") and then closes itself (sdk.ads.auto_close), or closes
// without a reward when the close button is tapped (a tap on the ad itself reports a click) before the end or
// sdk.ads.close_early_seconds come first; sdk.ads.result "fail" makes the display fail. Times are unscaled
// frame time, so a paused game (time scale 0) still plays the ad, and headless runs play it on the virtual
// clock. The settings are read when an ad is loaded or shown.
class StandInAdMediation final : public IAdMediationSdk
{
public:
    explicit StandInAdMediation(engine::StoredSettings& settings);
    ~StandInAdMediation() override;

    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk() override;
    void SetVerboseLogging(bool enabled) override { m_Verbose = enabled; }
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                        const std::string& customData = "") override;

    bool IsShowing() const { return !m_ShowingUnit.empty(); }
    const RewardedAdOverlay& Overlay() const { return m_Overlay; }

private:
    enum class UnitState
    {
        Idle,
        Loading,
        Ready,
    };
    struct Unit
    {
        UnitState state = UnitState::Idle;
        double loadLeft = 0.0;
        bool fills = true;
    };

    // Each frame: loads that are due, then the playing ad.
    void Tick();
    void TickShow(double delta);
    // Ends the playing ad: the overlay goes and hidden is reported.
    void Close();
    void RaiseLater(const engine::Signal<IAdMediationSdk, const RewardedAdInfo&>& event, RewardedAdInfo info);
    void VerboseLog(const std::string& text) const;

    engine::StoredSettings& m_Settings;
    std::string m_SdkKey;
    bool m_Verbose = false;
    bool m_Initialized = false;
    std::map<std::string, Unit> m_Units;

    // The ad being shown (empty when none) and its course.
    std::string m_ShowingUnit;
    double m_Played = 0.0;
    double m_Length = 0.0;
    double m_CloseEarlyAt = 0.0;
    bool m_AutoClose = true;
    bool m_Rewarded = false;
    // Set when the close is due: it is reported a frame after the reward, so the caller's
    // once-a-frame wait sees the reward first.
    bool m_ClosePending = false;
    RewardedAdOverlay m_Overlay;

    SdkCallbackQueue m_Callbacks;
    engine::Connection m_Frame;
    // Cleared on destruction: a handler may destroy the SDK while the frame hook runs.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace sdk
