#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/routine/Task.h"

#include <functional>
#include <string>

// Fronts the publishing platform in a mini-game release. Its operations are stubs in this
// build: they succeed without reaching the mini-game SDK or the network. The ids and keys are
// read from the stored settings when the component wakes (MiniGameSettings), never built in.
class WNLMgr : public engine::Component
{
public:
    static constexpr std::int32_t LoadingTextId = 11033;

    static inline WNLMgr* Instance = nullptr;

    // Raised at the end of AutoLogin with the login result.
    std::function<void(bool)> WXInitFinishEvent;
    // Never raised.
    std::function<void(bool, const std::string&)> PayResultEvent;

    bool IsDebug = true;
    std::string AppId;
    std::string AppKey;
    std::string ChannelKey;
    std::string CustomerServiceTitle;
    std::string CustomerServiceImage;
    std::string OfferId;
    std::string RewardAdId;
    std::string AnalyticsAppId;
    std::string AnalyticsEncryptPublicKey;
    int AnalyticsEncryptVersion = 0;
    std::string curBuyProductId;
    int handleCount = 1200;
    int curHandleCount = 0;
    float handleQueryPendingOrderInterval = 1.5f;
    bool lastQueryResult = true;
    float curPassTime = 0.0f;

    void Awake() override;
    void OnDestroy() override;

    engine::Task<bool> Init();
    engine::Task<bool> Login();
    engine::Task<bool> ReportActionActive();
    engine::Task<bool> ReportActionRegister();
    void InitRewardedVideoAd() {}
    // Calls the callback with true at once, when one is given.
    void PlayAd(const std::string& page, const std::string& tag, const std::function<void(bool)>& callback);
    void QueryShopProducts();
    // Answers once, on a later frame: no purchase here (false, "not available in this build").
    void Pay(const std::string& productId, std::function<void(bool, const std::string&)> callback);
    void QueryPendingOrder();

    // The start-up routine of a mini-game release; nothing calls it in this build.
    engine::Task<void> AutoLogin();

private:
    // A step that completes on the frame loop, after the calling code.
    static engine::Task<bool> EmptyStep();
};
