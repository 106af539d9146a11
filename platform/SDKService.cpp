/*
 * Routes static calls from the game to four services held behind one shared pointer. The
 * forwarders go through Instance, which makes the services on first use, so none of them needs a
 * set-up call before it. Init starts all four and sets up the analytics when they have finished,
 * while Setup does the analytics with an id the caller gives. Reset destroys the set, so a
 * reference taken earlier, such as the one from IAP, must not be used after it.
 */
#include "platform/SDKService.h"

#include "platform/AdMediationService.h"
#include "platform/AppAnalyticsService.h"
#include "platform/AttributionService.h"
#include "platform/IAPService.h"
#include "platform/MainThreadQueue.h"

#include "core/save/UserMsg.h"
#include "engine/core/Log.h"

#include <unistd.h>
#include <utility>
#include <vector>

// Members are destroyed in reverse order, so the store goes first and the attribution service
// last.
struct SDKService::Services
{
    // Made in this order: the attribution service listens to the store before it starts.
    std::unique_ptr<AttributionService> attribution = std::make_unique<AttributionService>();
    std::unique_ptr<AdMediationService> ads = std::make_unique<AdMediationService>();
    std::unique_ptr<AppAnalyticsService> appAnalytics = std::make_unique<AppAnalyticsService>();
    std::unique_ptr<IAPService> iap = std::make_unique<IAPService>();
};

namespace
{

// The device's memory in MB, 0 when the system does not say.
int SystemMemoryMegabytes()
{
    // sysconf answers -1 for a value it cannot give, which the check below turns into 0.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // The product is taken in unsigned long long so that it does not overflow a 32-bit long:
    // 1048576 pages of 4096 bytes are 4294967296 bytes, which gives 4096 MB.
    const unsigned long long megabytes = static_cast<unsigned long long>(pages) *
                                         static_cast<unsigned long long>(pageSize) / (1024ULL * 1024ULL);
    // Capped at the largest 32-bit int, since a bigger count would not fit the return type.
    return megabytes > 0x7fffffffULL ? 0x7fffffff : static_cast<int>(megabytes);
}

} // namespace

std::unique_ptr<SDKService::Services>& SDKService::Held()
{
    // Starts out null and is the one holder that Instance fills and Reset empties.
    static std::unique_ptr<Services> services;
    return services;
}

SDKService::Services& SDKService::Instance()
{
    // Every service runs on the main thread; an SDK answer from another thread is handed over.
    MainThreadQueue::Attach();
    std::unique_ptr<Services>& services = Held();
    if (!services) services = std::make_unique<Services>();
    return *services;
}

// Harmless when nothing has been made yet, since resetting a null pointer does nothing.
void SDKService::Reset()
{
    Held().reset();
}

IAPService& SDKService::IAP()
{
    return *Instance().iap;
}

engine::Task<bool> SDKService::Init()
{
    Services& services = Instance();
    std::vector<engine::Task<bool>> starts;
    // All four tasks are made before the wait below, so no service has to finish before the next
    // one is asked to start.
    starts.push_back(services.attribution->Init());
    starts.push_back(services.ads->Init());
    starts.push_back(services.appAnalytics->Init());
    starts.push_back(services.iap->Init());
    // What each start answers is not looked at; a start that threw ends this one here.
    const engine::Task<std::vector<bool>> all = engine::WhenAll(std::move(starts));
    co_await all;
    // Asks Instance again because a Reset during the wait would leave the services reference
    // dangling. OpenId is also read only now, so a value set while the services were starting is
    // the one used.
    Instance().appAnalytics->SetupAnalytics(LumoFrameWork::UserMsg::OpenId);
    co_return true;
}

void SDKService::Setup(const std::string& UID)
{
    Services& services = Instance();
    services.appAnalytics->SetupAnalytics(UID);
    (void)services.ads->Init();
}

// The awaitable forms hand out the service's own task: awaiting it is waiting for the service.
engine::Task<bool> SDKService::BuyProduct(const std::string& productId)
{
    return Instance().iap->BuyProduct(productId);
}

void SDKService::BuyProduct(const std::string& productId, engine::Action<bool> onComplete)
{
    Instance().iap->BuyProduct(productId, std::move(onComplete));
}

engine::Task<bool> SDKService::RestorePurchases()
{
    return Instance().iap->RestorePurchases();
}

void SDKService::LoadRewardedAd()
{
    Instance().ads->LoadRewardedAd();
}

engine::Task<bool> SDKService::ShowRewardedAd()
{
    return Instance().ads->ShowRewardedAd();
}

void SDKService::ShowRewardedAd(engine::Action<bool> onComplete)
{
    Instance().ads->ShowRewardedAd(std::move(onComplete));
}

void SDKService::Analytics(const std::string& name)
{
    Instance().appAnalytics->Analytics(name);
}

void SDKService::Analytics(const std::string& name, const std::string& parameterName,
                           const std::string& parameterValue)
{
    Instance().appAnalytics->Analytics(name, parameterName, parameterValue);
}

void SDKService::Analytics(const std::string& name, const std::string& parameterName, double parameterValue)
{
    Instance().appAnalytics->Analytics(name, parameterName, parameterValue);
}

void SDKService::Analytics(const std::string& name, const std::string& parameterName,
                           std::int64_t parameterValue)
{
    Instance().appAnalytics->Analytics(name, parameterName, parameterValue);
}

// Without this overload an int argument would be ambiguous, as it converts equally well to double
// and to std::int64_t.
void SDKService::Analytics(const std::string& name, const std::string& parameterName, int parameterValue)
{
    Instance().appAnalytics->Analytics(name, parameterName, parameterValue);
}

void SDKService::ReportSystemMemory()
{
    const int memory = SystemMemoryMegabytes();
    engine::Log::Info("System Memory Size: " + std::to_string(memory) + "Mb");
    // memory is an int, so this picks the int overload; an unknown size is sent as 0.
    Analytics("get_ram", "内存", memory);
}

void SDKService::TickFrame(float deltaTime)
{
    Instance().ads->TickFrame(deltaTime);
}

void SDKService::OnPause(bool pause)
{
    Instance().attribution->OnPause(pause);
}
