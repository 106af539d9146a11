/*
 * Loads the platform's ids and texts when the component wakes and answers its operations locally.
 * The awaitable ones share EmptyStep, which completes with true from the task scheduler. AutoLogin
 * chains Init, Login and ReportActionActive, then raises WXInitFinishEvent. The component may be
 * destroyed during any of those waits, so the routine checks its handle before touching members
 * again.
 */
#include "platform/minigame/WNLMgr.h"

#include "platform/minigame/MiniGameSettings.h"

#include "sdk/SdkSettings.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/save/LocalSave.h"
#include "core/save/UserMsg.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/TaskScheduler.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"

void WNLMgr::Awake()
{
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    AppId = MiniGameSettings::Text(MiniGameSettings::AppId);
    AppKey = MiniGameSettings::Text(MiniGameSettings::AppKey);
    // The channel key and the customer service title have built-in defaults; the other texts read
    // here become "" when their setting is missing.
    ChannelKey = MiniGameSettings::Text(MiniGameSettings::ChannelKey, MiniGameSettings::DefaultChannelKey);
    CustomerServiceTitle = MiniGameSettings::Text(MiniGameSettings::CustomerServiceTitle,
                                                  MiniGameSettings::DefaultCustomerServiceTitle);
    CustomerServiceImage = MiniGameSettings::Text(MiniGameSettings::CustomerServiceImage);
    OfferId = MiniGameSettings::Text(MiniGameSettings::OfferId);
    RewardAdId = MiniGameSettings::Text(MiniGameSettings::RewardAdId);
    AnalyticsAppId = MiniGameSettings::Text(sdk::SdkSettings::EventAnalyticsAppId);
    AnalyticsEncryptPublicKey = MiniGameSettings::Text(sdk::SdkSettings::EventAnalyticsPublicKey);
    // The cast drops any fraction, so a stored 2.9 becomes 2.
    AnalyticsEncryptVersion =
        static_cast<int>(MiniGameSettings::Number(MiniGameSettings::AnalyticsEncryptVersion, 0));
}

void WNLMgr::OnDestroy()
{
    // Another component may have woken since and taken over Instance; only the current holder
    // clears it.
    if (Instance == this) Instance = nullptr;
}

engine::Task<bool> WNLMgr::EmptyStep()
{
    // The result is posted, not set here, so the caller can attach its continuation first. The
    // lambda holds its own copy of the source because this local one is gone when the post runs.
    engine::TaskCompletionSource<bool> source;
    engine::TaskScheduler::Post(
        engine::TaskContinuation(std::function<void()>([source]() mutable { source.SetResult(true); })));
    return source.Task();
}

engine::Task<bool> WNLMgr::Init()
{
    return EmptyStep();
}
engine::Task<bool> WNLMgr::Login()
{
    return EmptyStep();
}
engine::Task<bool> WNLMgr::ReportActionActive()
{
    return EmptyStep();
}
engine::Task<bool> WNLMgr::ReportActionRegister()
{
    return EmptyStep();
}

void WNLMgr::PlayAd(const std::string& page, const std::string& tag,
                    const std::function<void(bool)>& callback)
{
    (void)page;
    (void)tag;
    // Runs before PlayAd returns, so the caller must be ready for the answer during the call.
    if (callback) callback(true);
}

void WNLMgr::QueryShopProducts()
{
    (void)EmptyStep();
}

void WNLMgr::Pay(const std::string& productId, std::function<void(bool, const std::string&)> callback)
{
    (void)productId;
    // The callback is captured by value, since the parameter no longer exists when the step
    // completes.
    EmptyStep().OnCompleted(
        [callback]
        {
            if (callback) callback(false, "not available in this build");
        });
}

void WNLMgr::QueryPendingOrder()
{
    (void)EmptyStep();
}

engine::Task<void> WNLMgr::AutoLogin()
{
    // Tests false once the component is destroyed, which is how the code after each co_await knows
    // whether this can still be used.
    const engine::Handle<WNLMgr> self(this);
    // GameLoadState's percent of step 0 of 1.
    static constexpr int percent = 0;
    // Captures nothing, so it does not depend on the component being alive. Each call broadcasts
    // the same text with 0 percent.
    const auto loading = []
    {
        LumoFrameWork::EventManager::AssetLoadingEvent.BroadCastEvent(
            LocalizationExtensions::GetLocalizedString(LoadingTextId), percent);
    };
    loading();
    const bool initialised = co_await Init();
    // A failed Init ends the routine without raising WXInitFinishEvent, whereas a failed login
    // still raises it with false.
    if (!initialised || !self) co_return;
    loading();
    const bool loggedIn = co_await Login();
    if (!self) co_return;
    if (loggedIn)
    {
        loading();
        // The local device id serves as the open id and is set before the activity report starts.
        LumoFrameWork::UserMsg::OpenId = LumoFrameWork::LocalSave::DeviceIdOf(engine::DataFolder::Current(),
                                                                              engine::StoredSettings::Main());
        (void)co_await ReportActionActive();
        if (!self) co_return;
    }
    // Calling an empty std::function would throw, so the event is raised only when a listener is
    // set.
    if (WXInitFinishEvent) WXInitFinishEvent(loggedIn);
}
