/*
 * Starts the ad SDK, then keeps a rewarded ad requested and reports how each show ended. Init
 * comes first; the SDK's start callback then subscribes the handlers and asks for the first ad,
 * and a hide or a display failure asks for the next. A failed load only sets a time, and
 * TickFrame, which has to be called regularly, makes the retry. ShowRewardedAd and the handlers
 * meet in m_RewardedAdsResult: the show clears it and waits, and a handler fills it in.
 */
#include "platform/AdMediationService.h"

#include "platform/SDKService.h"

#include "sdk/SdkRegistry.h"
#include "sdk/SdkSettings.h"
#include "sdk/ads/IAdMediationSdk.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/StoredSettings.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

namespace
{

// A unit id stored with surrounding blanks would name no unit of the SDK.
std::string Trimmed(const std::string& text)
{
    // For a blank, "abc" and a blank, first is 1 and last is 3, so three characters from index 1
    // remain. Text that is empty or all blanks gives an empty string; past that test, last is sure
    // to be found.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Each report carries the value 1, so it stands for one occurrence; the Chinese parameter name
// says what happened.
void SendAnalytics(const std::string& name, const std::string& parameterName)
{
    SDKService::Analytics(name, parameterName, 1);
}

} // namespace

AdMediationService::AdMediationService()
    : AdMediationService(engine::StoredSettings::Main(),
                         RuntimePlatforms::Current(engine::StoredSettings::Main()))
{
}

// Reads the ids of both platforms once, so a later change in the settings does not reach this
// object; Init picks the pair to use. Only Android has built-in defaults, and only the unit ids
// are trimmed.
AdMediationService::AdMediationService(engine::StoredSettings& settings, RuntimePlatform platform)
    : m_APPIDAndroid(sdk::SdkSettings::Text(settings, sdk::SdkSettings::AdSdkKeyAndroid,
                                            sdk::SdkSettings::DefaultAdSdkKeyAndroid)),
      m_RewardedAdsIDAndroid(Trimmed(sdk::SdkSettings::Text(settings, sdk::SdkSettings::AdRewardedUnitAndroid,
                                                            sdk::SdkSettings::DefaultAdRewardedUnitAndroid))),
      m_APPIDIOS(sdk::SdkSettings::Text(settings, sdk::SdkSettings::AdSdkKeyIOS, "")),
      m_RewardedAdsIDIOS(Trimmed(sdk::SdkSettings::Text(settings, sdk::SdkSettings::AdRewardedUnitIOS, ""))),
      m_Platform(platform)
{
}

AdMediationService::~AdMediationService() = default;

engine::Task<bool> AdMediationService::Init()
{
    engine::TaskCompletionSource<bool> source;
    switch (m_Platform)
    {
    case RuntimePlatform::Android:
        m_APPID = m_APPIDAndroid;
        m_RewardedAdsID = m_RewardedAdsIDAndroid;
        break;
    case RuntimePlatform::IPhonePlayer:
        m_APPID = m_APPIDIOS;
        m_RewardedAdsID = m_RewardedAdsIDIOS;
        break;
    // Keeps both ids as they were, which is empty on a first Init.
    case RuntimePlatform::Other:
        break;
    }
    try
    {
        sdk::IAdMediationSdk& ads = sdk::SdkRegistry::Ads();
        const engine::Handle<AdMediationService> self = m_Lifetime.Watch(this);
        // Connected before InitializeSdk, so an answer given during that call is not missed. The
        // lambda holds a handle instead of this: when the service is gone, the task still gets its
        // result. A live service runs OnSdkInitialized first, so the first ad is requested before
        // the task completes.
        m_InitializedConnection = ads.OnSdkInitializedEvent.Connect(
            [self, source](const sdk::AdSdkConfiguration& configuration) mutable
            {
                if (AdMediationService* service = self.Get()) service->OnSdkInitialized(configuration);
                source.TrySetResult(configuration.isSuccessfullyInitialized);
            });
        // A new start drops a retry still scheduled from an earlier one.
        m_RewardAdsRetryAttempt = 0;
        m_RewardAdsRetryTime = 0.0;
        ads.SetSdkKey(m_APPID);
        ads.InitializeSdk();
        ads.SetVerboseLogging(true);
    }
    catch (...)
    {
        // Turns a throw into a faulted task; if the start callback has already answered, that
        // answer stands.
        source.TrySetException(std::current_exception());
    }
    return source.Task();
}

// Runs for both outcomes; the flag only chooses the log line. Subscribing comes before the load so
// that the load's own callbacks find their handlers.
void AdMediationService::OnSdkInitialized(const sdk::AdSdkConfiguration& configuration)
{
    engine::Log::Info(configuration.isSuccessfullyInitialized
                          ? "AdMediationService: the ad SDK is initialised"
                          : "AdMediationService: the ad SDK failed to initialise");
    InitRewardedAds();
    LoadRewardedAd();
}

void AdMediationService::InitRewardedAds()
{
    sdk::IAdMediationSdk& ads = sdk::SdkRegistry::Ads();
    using Handler = void (AdMediationService::*)(const sdk::RewardedAdInfo&);
    // Each row ties one SDK event to the method that handles it.
    const std::pair<engine::Sink<const sdk::RewardedAdInfo&>*, Handler> callbacks[] = {
        {&ads.OnAdLoadedEvent, &AdMediationService::OnRewardedAdLoadedEvent},
        {&ads.OnAdLoadFailedEvent, &AdMediationService::OnRewardedAdLoadFailedEvent},
        {&ads.OnAdDisplayedEvent, &AdMediationService::OnRewardedAdDisplayedEvent},
        {&ads.OnAdDisplayFailedEvent, &AdMediationService::OnRewardedAdFailedToDisplayEvent},
        {&ads.OnAdClickedEvent, &AdMediationService::OnRewardedAdClickedEvent},
        {&ads.OnAdRevenuePaidEvent, &AdMediationService::OnRewardedAdRevenuePaidEvent},
        {&ads.OnAdReviewCreativeIdGeneratedEvent,
         &AdMediationService::OnRewardedAdReviewCreativeIdGeneratedEvent},
        {&ads.OnAdReceivedRewardEvent, &AdMediationService::OnRewardedAdReceivedRewardEvent},
        {&ads.OnAdHiddenEvent, &AdMediationService::OnRewardedAdHiddenEvent},
    };
    // Assigned anew: a second start does not subscribe the handlers twice.
    m_AdConnections.clear();
    for (const auto& [list, handler] : callbacks)
        m_AdConnections.push_back(list->Connect(m_Lifetime.Bind(this, handler)));
}

// Serves the first load, the reloads and the retries, so the analytics event counts requests, not
// loaded ads. The outcome comes through the loaded or the load-failed handler.
void AdMediationService::LoadRewardedAd()
{
    engine::Log::Info("Load Rewarded Ad [adUnitId: " + m_RewardedAdsID + "]");
    sdk::SdkRegistry::Ads().LoadRewardedAd(m_RewardedAdsID);
    SendAnalytics("rwd_load_request", "激励视屏请求");
}

// Ends a run of failures: the next failed load waits 2 seconds again. It also disarms TickFrame,
// which needs an attempt count of at least 1.
void AdMediationService::OnRewardedAdLoadedEvent(const sdk::RewardedAdInfo& info)
{
    engine::Log::Info("On Rewarded Ad Loaded Event! [adUnitId: " + info.adUnitId + "]");
    m_RewardAdsRetryAttempt = 0;
}

void AdMediationService::OnRewardedAdLoadFailedEvent(const sdk::RewardedAdInfo& info)
{
    engine::Log::Info("On Rewarded Ad Load Failed Event! [adUnitId: " + info.adUnitId + "]");
    ++m_RewardAdsRetryAttempt;
    // Doubles with each failure in a row: the third waits 2^3 = 8 seconds and the sixth 64, where
    // the cap of 6 holds all later ones.
    const double retryDelay = std::pow(2.0, std::min(6, m_RewardAdsRetryAttempt));
    m_RewardAdsRetryTime = engine::Time::RealtimeSinceStartup() + retryDelay;
}

void AdMediationService::OnRewardedAdDisplayedEvent(const sdk::RewardedAdInfo& info)
{
    engine::Log::Info("On Rewarded Ad Displayed Event! [adUnitId: " + info.adUnitId + "]");
    SendAnalytics("rwd_show_success", "激励视屏播放成功");
}

// Asks for another ad and settles the result, so that the waiting ShowRewardedAd can finish.
void AdMediationService::OnRewardedAdFailedToDisplayEvent(const sdk::RewardedAdInfo& info)
{
    engine::Log::Info("On Rewarded Ad Display FailedEvent! [adUnitId: " + info.adUnitId + "]");
    LoadRewardedAd();
    EndWithoutReward();
}

void AdMediationService::OnRewardedAdClickedEvent(const sdk::RewardedAdInfo& info)
{
    engine::Log::Info("On Rewarded Ad Clicked Event! [adUnitId: " + info.adUnitId + "]");
    SendAnalytics("rwd_button_click", "激励视屏点击");
}

void AdMediationService::OnRewardedAdRevenuePaidEvent(const sdk::RewardedAdInfo& info)
{
    engine::Log::Info("On Rewarded Ad Revenue Paid Event! [adUnitId: " + info.adUnitId + "]");
}

void AdMediationService::OnRewardedAdReviewCreativeIdGeneratedEvent(const sdk::RewardedAdInfo& info)
{
    engine::Log::Info("On Rewarded Ad Review Creative Id Generated Event! [adUnitId: " + info.adUnitId + "]");
}

// Sets Success whatever stood there, so a reward arriving after the hide still counts if the wait
// has not looked yet. The show can be answered from here on, even before the ad is hidden.
void AdMediationService::OnRewardedAdReceivedRewardEvent(const sdk::RewardedAdInfo& info)
{
    engine::Log::Info("On Rewarded Ad Received Reward Event! [adUnitId: " + info.adUnitId + "]");
    SendAnalytics("rwd_given_success", "激励视屏发放奖励");
    m_RewardedAdsResult = RewardedAdsResult::Success;
}

// Runs whether or not a reward was earned; the result set earlier tells the two apart.
void AdMediationService::OnRewardedAdHiddenEvent(const sdk::RewardedAdInfo& info)
{
    engine::Log::Info("On Rewarded Ad Hidden Event! [adUnitId: " + info.adUnitId + "]");
    LoadRewardedAd();
    EndWithoutReward();
}

void AdMediationService::EndWithoutReward()
{
    // A hide that reaches us in the frame of the reward, before the wait has looked, keeps it.
    if (m_RewardedAdsResult != RewardedAdsResult::Success) m_RewardedAdsResult = RewardedAdsResult::Failed;
}

void AdMediationService::TickFrame(float /*deltaTime*/)
{
    // A time of 0.0 means that no retry is scheduled.
    if (m_RewardAdsRetryAttempt >= 1 && m_RewardAdsRetryTime != 0.0 &&
        engine::Time::RealtimeSinceStartup() >= m_RewardAdsRetryTime)
    {
        // Cleared before the load, so that a failure reported within that call can set a new time
        // that survives. One failure thus leads to one retry, while the attempt count stays and
        // lets the delay grow.
        m_RewardAdsRetryTime = 0.0;
        LoadRewardedAd();
    }
}

engine::Task<bool> AdMediationService::ShowRewardedAd()
{
    // Cleared before the SDK is asked, or the outcome of the previous show would answer this one
    // at once.
    m_RewardedAdsResult = RewardedAdsResult::None;
    sdk::IAdMediationSdk& ads = sdk::SdkRegistry::Ads();
    if (ads.IsRewardedAdReady(m_RewardedAdsID))
    {
        engine::Log::Info("Show Rewarded Ad");
        ads.ShowRewardedAd(m_RewardedAdsID);
    }
    else
    {
        engine::Log::Info("Rewarded Ad Not Ready!");
        // Lets the wait below end without an SDK callback.
        m_RewardedAdsResult = RewardedAdsResult::Failed;
    }
    const engine::Handle<AdMediationService> self = m_Lifetime.Watch(this);
    // Named before the wait: a capturing lambda inside the co_await expression is destroyed
    // twice by this compiler.
    std::function<bool()> answered = [self]
    {
        const AdMediationService* service = self.Get();
        // A destroyed service ends the wait too, as no handler could set its result any more.
        return !service || service->m_RewardedAdsResult != RewardedAdsResult::None;
    };
    const engine::Task<> wait = engine::Task<>::WaitUntil(std::move(answered));
    co_await wait;
    // Looked up again through the handle, not through this: the service may have gone during the
    // wait, and the answer is then false.
    const AdMediationService* service = self.Get();
    co_return service && service->m_RewardedAdsResult == RewardedAdsResult::Success;
}

// Runs the task version and passes its answer on. The completion lambda keeps its own copies of
// the task and the callback and does not use this.
void AdMediationService::ShowRewardedAd(engine::Action<bool> onComplete)
{
    engine::Task<bool> show;
    try
    {
        show = ShowRewardedAd();
    }
    catch (...)
    {
        // A coroutine that throws before its first wait hands the error to its task; this is
        // only for what escapes around it.
        engine::Log::Failure("the rewarded ad could not be shown: " + engine::Exceptions::CurrentText());
        if (onComplete) onComplete(false);
        // Leaves before the completion is attached, so onComplete is not called a second time.
        return;
    }
    show.OnCompleted(
        [show, onComplete]
        {
            // Stays false for a faulted show; Result is read only when the task ended without an
            // error.
            bool rewarded = false;
            if (show.IsFaulted())
                engine::Log::Failure("the rewarded ad ended with an error: " +
                                     engine::Exceptions::Text(show.Exception()));
            else
                rewarded = show.Result();
            if (onComplete) onComplete(rewarded);
        });
}
