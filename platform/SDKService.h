#pragma once

#include "engine/core/Action.h"
#include "engine/routine/Task.h"

#include <cstdint>
#include <memory>
#include <string>

class AttributionService;
class AdMediationService;
class AppAnalyticsService;
class IAPService;

// The one door from the game to the platform services. It owns one instance of each, made
// together on first use (attribution, ads, app analytics, store, in that order) and kept for the
// run, and forwards to them unchanged: no readiness check, nothing caught, so the SDK behind a
// service decides what an early call gets.
class SDKService
{
public:
    // Starts the four services and waits for all of them, whatever each answers; then sets up
    // the analytics with UserMsg::OpenId and answers true. Faulted when a start threw (the
    // analytics setup is skipped then). Completes on the main thread.
    static engine::Task<bool> Init();
    // Sets up the analytics with UID, then starts the ad service without waiting for it.
    static void Setup(const std::string& UID);

    static engine::Task<bool> BuyProduct(const std::string& productId);
    static void BuyProduct(const std::string& productId, engine::Action<bool> onComplete);
    static engine::Task<bool> RestorePurchases();

    static void LoadRewardedAd();
    static engine::Task<bool> ShowRewardedAd();
    static void ShowRewardedAd(engine::Action<bool> onComplete);

    // Analytics events, handed to the app-analytics service of the same shape.
    static void Analytics(const std::string& name);
    static void Analytics(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue);
    static void Analytics(const std::string& name, const std::string& parameterName, double parameterValue);
    static void Analytics(const std::string& name, const std::string& parameterName,
                          std::int64_t parameterValue);
    static void Analytics(const std::string& name, const std::string& parameterName, int parameterValue);
    // Logs the device's memory in MB and sends it as "get_ram".
    static void ReportSystemMemory();

    // From Bootstrap: each frame, and each pause (true) or resume (false) of the application.
    static void TickFrame(float deltaTime);
    static void OnPause(bool pause);

    // Drops the four services (the end of a run, tests); the next use makes them anew.
    static void Reset();
    // The store-purchase service itself, for the payment gate's grant-then-confirm path.
    static IAPService& IAP();

private:
    struct Services;
    static std::unique_ptr<Services>& Held();
    // The four services, made on first use; joins the main-thread queue first.
    static Services& Instance();
};
