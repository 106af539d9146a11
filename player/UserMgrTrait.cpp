/*
 * Runs the trait model over the stored trait record: opens it, passes its changes on, sums its
 * factors and reports whether a reroll can be paid. InitTraitInfo must come before an unlock is
 * handled, and DisposeTraitInfo ends the connection and the model.
 */
#include "player/UserMgr.h"

#include "core/GameConfig.h"
#include "core/events/EventManager.h"
#include "player/TraitGearInfo.h"
#include "player/TraitInfo.h"
#include "player/TraitItemInfo.h"
#include "player/UnLockInfo.h"
#include "ui/redpoint/RedPointConst.h"

#include <string>

void UserMgr::InitTraitInfo()
{
    if (!_netUserInfo) return;
    m_TraitInfo = std::make_unique<::TraitInfo>(_tableManager, &_netUserInfo->TraitInfo);
    // Connected before the exchange below, so a change raised by that first roll is already heard.
    m_TraitInfoChange =
        m_TraitInfo->OnChangeEvent.Connect(m_Lifetime.Bind(this, &UserMgr::OnTraitInfoChange));
    if (LumoFrameWork::GameConfig::IsWhiteTicket)
    {
        _netUserInfo->TraitInfo.IsUnlock = true;
        m_TraitInfo->Exchange();
    }
}

void UserMgr::OnTraitInfoChange()
{
    OnTraitInfoChangeEvent.Invoke();
    OnFactorChangeEvent.Invoke();
}

void UserMgr::OnGameUnlock(UnLockInfo* unLockInfo)
{
    OnTraitInfo(unLockInfo);
}

void UserMgr::OnTraitInfo(UnLockInfo* unLockInfo)
{
    if (unLockInfo == nullptr || !unLockInfo->UnLock || unLockInfo->Id() != TraitUnlockId) return;
    // Without a model the unlock is not marked as done, so a later one can still open the traits.
    if (!_netUserInfo || !m_TraitInfo) return;
    // The free roll comes with the opening itself: an unlock heard again (another load, a
    // repeated event) must not hand out another free reroll.
    if (_netUserInfo->TraitInfo.IsUnlock) return;
    _netUserInfo->TraitInfo.IsUnlock = true;
    m_TraitInfo->Exchange();
}

double UserMgr::GetTraitsItemInfosFactors(GameEnum::AttType attType)
{
    if (!m_TraitInfo) return 0.0;
    double factor = 0.0;
    // Sums only the trait items; the gears have their own sum below.
    for (const std::unique_ptr<TraitItemInfo>& info : m_TraitInfo->Infos)
        if (info->FactorAttType == static_cast<std::int32_t>(attType)) factor += info->OwnFactor;
    return factor;
}

double UserMgr::GetGearTraitsItemInfosFactors(GameEnum::AttType attType)
{
    if (!m_TraitInfo) return 0.0;
    double factor = 0.0;
    for (const std::unique_ptr<TraitGearInfo>& gear : m_TraitInfo->GearInfos)
        if (gear->FactorAttType == static_cast<std::int32_t>(attType)) factor += gear->OwnFactor;
    return factor;
}

void UserMgr::RefreshTraitRedPoint()
{
    // No trait model yet: nothing can be rerolled.
    const bool canPay = _netUserInfo && m_TraitInfo && _netUserInfo->Atr >= m_TraitInfo->CurExchangeCost;
    LumoFrameWork::EventManager::RedPointChangeEvent.BroadCastEvent(
        std::string(RedPointConst::GloopPropertyStrengthenPage), canPay ? 1 : 0);
}

void UserMgr::DisposeTraitInfo()
{
    // The event belongs to the model, so the connection is cut before the model is destroyed.
    m_TraitInfoChange.Disconnect();
    m_TraitInfo.reset();
}
