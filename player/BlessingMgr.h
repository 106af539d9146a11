#pragma once

#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "player/BlessingInfo.h"
#include "player/UnLockGate.h"
#include "player/records/NetBlessingData.h"
#include "tables/FixedRows.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
class Timer;
} // namespace LumoFrameWork

class AdsLvUpTable;
class BlessingTable;
class TableManager;
class UnLockMgr;
class UserMgr;

// The blessings (record kind 18): timed buffs bought with rewarded ads, and the ladder of
// total-ad tiers whose current tier grants two standing bonuses (slot BlessingTotalAD). Works
// once the unlock 1017 is open; ads watched before are not counted.
//  - Once the total reaches the last tier's TotalAdsNum the last tier holds, its count full.
//  - The daily ad counts return to 0 once per new local date (LastResetDate): at load, at the
//    day change while running, and before an ad is taken (the clock may have jumped).
class BlessingMgr : public LumoFrameWork::INetHandler,
                    public LumoFrameWork::IDispose,
                    public Injection::IInjectable
{
public:
    static constexpr std::int32_t unLockId = FixedRows::BlessingUnlock;
    // The first tier.
    static constexpr std::int32_t adLvStartId = FixedRows::FirstAdsLvUp;

    BlessingMgr();
    ~BlessingMgr() override;
    BlessingMgr(const BlessingMgr&) = delete;
    BlessingMgr& operator=(const BlessingMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    // Loads the record, resets the daily counts on a new date, and becomes ready once the
    // unlock manager is (starting the blessings when their unlock is open).
    void InitNetData(engine::Action<> callBack) override;
    void SaveNetData() override;
    void Dispose() override;

    const std::vector<std::unique_ptr<BlessingInfo>>& BlessingInfos() const { return m_BlessingInfos; }
    bool IsUnLock() const { return netBlessingData && netBlessingData->UnLock; }
    const AdsLvUpTable* CurAdsLvUpTable() const { return m_CurAdsLvUpTable; }
    std::int32_t CurTotalAdCount() const { return netBlessingData ? netBlessingData->AdTotalCount : 0; }
    const std::vector<const AdsLvUpTable*>& adsLvUpTables() const { return m_AdsLvUpTables; }
    // Ads counted within the current tier.
    std::int32_t CurAdsCount = 0;

    // The blessing of a BlessingTable id, or nullptr.
    BlessingInfo* GetInfo(std::int32_t id) const;
    // An ad was watched for blessing id (after PlayAdSuccessEvent): takes it when ads are left today.
    void TakeByAd(std::int32_t id);

    // The tier a total ad count lies in, and the ads counted within it.
    std::int32_t Recalculate(std::int32_t total) const;
    std::int32_t GetCurrentAdsCount(std::int32_t total) const;

    // A blessing changed (also once when the feature opens).
    engine::Signal<BlessingMgr> OnChangeEvent;
    // The tier or the count within it changed.
    engine::Signal<BlessingMgr> OnTotalAdChangeEvent;

    // Required: InitNetData checks them once and loads nothing without them.
    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    UnLockMgr* unLockMgr = nullptr;
    TableManager* tableManager = nullptr;
    UserMgr* _userMgr = nullptr;
    LumoFrameWork::Timer* timer = nullptr;
    std::optional<NetBlessingData> netBlessingData;

private:
    void Init();
    void InitUnlock();
    void UnLock();
    void StartAction();
    void AddBlessInfo(NetBlessingInfo* entry, const BlessingTable* row);
    void RefreshAdTable(std::int32_t id);
    void OnPlayAdSuccess();
    void OnBlessInfoChange();
    // A new local date returns every blessing's daily ad count to 0.
    void CheckNewDay();
    // The position of the tier a total lies in (the last tier once every tier is reached);
    // -1 without tiers.
    std::int32_t TierIndex(std::int32_t total) const;

    std::vector<std::unique_ptr<BlessingInfo>> m_BlessingInfos;
    std::vector<const AdsLvUpTable*> m_AdsLvUpTables;
    const AdsLvUpTable* m_CurAdsLvUpTable = nullptr;
    bool m_InitRun = false;
    bool m_Started = false;
    // Every handler the load and the opening connect; Dispose clears them in one call.
    std::vector<engine::Connection> m_Connections;
    UnLockGate m_UnLockGate;
    engine::LifetimeGuard m_Lifetime;
};
