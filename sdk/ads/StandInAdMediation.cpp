/*
 * Simulates rewarded ads: each ad unit goes from idle through loading to ready, and showing it
 * uses it up. One frame hook, connected by the first load or show, drives both the loads and the
 * single playing ad, whose id in m_ShowingUnit marks that one is on screen. Results of the frame
 * hook are raised directly from it, while results of a caller's own request go through the
 * callback queue and so arrive after that call has returned.
 */
#include "sdk/ads/StandInAdMediation.h"

#include "sdk/SdkSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace sdk
{
namespace
{
constexpr int NoFillError = 204;
constexpr int NotReadyError = -24;
constexpr int DisplayError = -23;
} // namespace

StandInAdMediation::StandInAdMediation(engine::StoredSettings& settings) : m_Settings(settings) {}

// A running Tick holds its own reference to this flag, so it can still read it after the members
// are gone.
StandInAdMediation::~StandInAdMediation()
{
    *m_Alive = false;
}

void StandInAdMediation::SetSdkKey(const std::string& sdkKey)
{
    m_SdkKey = sdkKey;
    VerboseLog("sdk key set: " + SdkSettings::Masked(sdkKey));
}

void StandInAdMediation::InitializeSdk()
{
    // A real SDK refuses to start without its key.
    const bool success = !m_SdkKey.empty();
    // The outcome is fixed at the call: a key set between here and the callback does not change
    // it.
    m_Callbacks.Post(
        [this, success]
        {
            m_Initialized = success;
            engine::Log::Info(success ? "StandInAdMediation: initialised"
                                      : "StandInAdMediation: no sdk key, initialisation failed");
            Raise(OnSdkInitializedEvent, AdSdkConfiguration{success});
        });
}

void StandInAdMediation::LoadRewardedAd(const std::string& adUnitId)
{
    // The first load of an id creates its entry, which starts out idle.
    Unit& unit = m_Units[adUnitId];
    if (unit.state != UnitState::Idle) return; // already loading or loaded: a real SDK keeps the one it has
    unit.state = UnitState::Loading;
    // Both settings are copied into the unit, so changing them during a load affects only the next
    // one.
    unit.loadLeft = SdkSettings::Number(m_Settings, SdkSettings::AdLoadSeconds, 1.0);
    unit.fills = SdkSettings::Flag(m_Settings, SdkSettings::AdFill, true);
    if (!m_Frame.Connected()) m_Frame = engine::Runtime::FrameServices().Connect([this] { Tick(); });
    VerboseLog("loading rewarded ad for " + adUnitId);
}

bool StandInAdMediation::IsRewardedAdReady(const std::string& adUnitId) const
{
    // Looks up without inserting, so asking about an unknown id adds no unit. While any ad plays,
    // loaded units also report not ready, which keeps shows from overlapping.
    const auto found = m_Units.find(adUnitId);
    return found != m_Units.end() && found->second.state == UnitState::Ready && m_ShowingUnit.empty();
}

void StandInAdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string&, const std::string&)
{
    // A refused show leaves the unit as it was: an ad loaded while another plays can still be
    // shown afterwards.
    if (!IsRewardedAdReady(adUnitId))
    {
        RaiseLater(OnAdDisplayFailedEvent, {adUnitId, NotReadyError, "no ad ready"});
        return;
    }
    m_Units[adUnitId].state = UnitState::Idle; // a shown ad is used up
    if (SdkSettings::Text(m_Settings, SdkSettings::AdResult, "reward") == "fail")
    {
        RaiseLater(OnAdDisplayFailedEvent, {adUnitId, DisplayError, "the ad could not be displayed"});
        return;
    }
    m_ShowingUnit = adUnitId;
    m_Played = 0.0;
    m_Length = SdkSettings::Number(m_Settings, SdkSettings::AdLengthSeconds, 5.0);
    m_CloseEarlyAt = SdkSettings::Number(m_Settings, SdkSettings::AdCloseEarlySeconds, 0.0);
    m_AutoClose = SdkSettings::Flag(m_Settings, SdkSettings::AdAutoClose, true);
    m_Rewarded = false;
    m_ClosePending = false;
    // The close handler only sets a flag; the next TickShow does the closing, so the overlay is
    // not destroyed from inside its own button's click.
    m_Overlay.Show(
        adUnitId,
        [this]
        {
            // The player closes the ad: before its end that forfeits the reward.
            if (!m_ShowingUnit.empty()) m_ClosePending = true;
        },
        [this]
        {
            if (!m_ShowingUnit.empty()) RaiseLater(OnAdClickedEvent, {m_ShowingUnit});
        });
    // Puts the full length on the label at once, instead of leaving it blank until the next tick.
    m_Overlay.SetRemaining(m_Length);
    if (!m_Frame.Connected()) m_Frame = engine::Runtime::FrameServices().Connect([this] { Tick(); });
    RaiseLater(OnAdDisplayedEvent, {adUnitId});
    RaiseLater(OnAdReviewCreativeIdGeneratedEvent, {adUnitId});
    RaiseLater(OnAdRevenuePaidEvent, {adUnitId, 0, "", "", 0, 0.01});
}

void StandInAdMediation::Tick()
{
    const double delta = engine::Time::UnscaledDeltaTime();
    const std::shared_ptr<bool> alive = m_Alive;
    for (auto& [id, unit] : m_Units)
    {
        if (unit.state != UnitState::Loading) continue;
        unit.loadLeft -= delta;
        if (unit.loadLeft > 0.0) continue;
        // Copied because the handler may destroy this object, and the map key with it.
        const std::string adUnitId = id;
        if (unit.fills)
        {
            // The state changes before the event, so a handler can show the ad straight away, or
            // after a failure start a new load.
            unit.state = UnitState::Ready;
            Raise(OnAdLoadedEvent, RewardedAdInfo{adUnitId});
        }
        else
        {
            unit.state = UnitState::Idle;
            Raise(OnAdLoadFailedEvent, RewardedAdInfo{adUnitId, NoFillError, "no fill"});
        }
        // A handler may have loaded or shown again; the map is walked anew next frame.
        break;
    }
    // The flag must be tested first: if a handler destroyed this object, m_ShowingUnit no longer
    // exists.
    if (*alive && !m_ShowingUnit.empty()) TickShow(delta);
}

void StandInAdMediation::TickShow(double delta)
{
    if (m_ClosePending)
    {
        Close();
        return;
    }
    m_Played += delta;
    // An early close counts only between 0 and the ad's length. With length 5, a value of 2 closes
    // without a reward once 2 seconds have played, while 0 or 5 lets the ad run to its end.
    if (m_CloseEarlyAt > 0.0 && m_CloseEarlyAt < m_Length && m_Played >= m_CloseEarlyAt)
    {
        Close();
        return;
    }
    m_Overlay.SetRemaining(m_Length - m_Played);
    // The flag limits the reward to one per show; without auto close the ad stays up past its end
    // until the player closes it.
    if (!m_Rewarded && m_Played >= m_Length)
    {
        m_Rewarded = true;
        Raise(OnAdReceivedRewardEvent, RewardedAdInfo{m_ShowingUnit, 0, "", "reward", 1});
        if (m_AutoClose) m_ClosePending = true;
    }
}

void StandInAdMediation::Close()
{
    // The id is saved, the state cleared and the overlay hidden before the event goes out, so a
    // handler can show the next ad at once without this close undoing it.
    const std::string adUnitId = m_ShowingUnit;
    m_ShowingUnit.clear();
    m_ClosePending = false;
    m_Overlay.Hide();
    VerboseLog("rewarded ad closed " + std::string(m_Rewarded ? "after its reward" : "before its reward"));
    Raise(OnAdHiddenEvent, RewardedAdInfo{adUnitId});
}

void StandInAdMediation::RaiseLater(const engine::Signal<IAdMediationSdk, const RewardedAdInfo&>& event,
                                    RewardedAdInfo info)
{
    // The event is held by reference and must outlive the queued call; info is moved in, so it
    // keeps its id even if the ad has closed by then.
    m_Callbacks.Post([&event, info = std::move(info)] { Raise(event, info); });
}

void StandInAdMediation::VerboseLog(const std::string& text) const
{
    if (m_Verbose) engine::Log::Info("StandInAdMediation: " + text);
}

} // namespace sdk
