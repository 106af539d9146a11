/*
 * Answers whether a feature's row is open and otherwise hangs a one-time handler on that row's
 * UnLockInfo.
 */
#include "player/UnLockGate.h"

#include "engine/core/Log.h"
#include "player/UnLockInfo.h"
#include "player/UnLockMgr.h"

#include <string>
#include <utility>

bool UnLockGate::Watch(UnLockMgr* unLockMgr, std::int32_t unLockId, std::string_view feature,
                       engine::Action<> onUnLock, const std::source_location& where)
{
    // Dropped before any return, so no earlier wait survives a call that finds the row open or
    // fails.
    m_Change.Disconnect();
    if (unLockMgr == nullptr)
    {
        engine::Log::Failure("no UnLockMgr; " + std::string(feature) + " stay locked", where);
        return false;
    }
    // Must come before the info lookup: GetUnLockInfo finds only rows still locked, so an open row
    // would be logged as missing.
    if (unLockMgr->IdIsUnLock(unLockId)) return true;
    UnLockInfo* info = unLockMgr->GetUnLockInfo(unLockId);
    if (info == nullptr)
    {
        engine::Log::Failure("FunctionUnlockTable has no row " + std::to_string(unLockId) + "; " +
                                 std::string(feature) + " stay locked",
                             where);
        return false;
    }
    m_Change = info->OnChangeEvent.Connect(
        [this, onUnLock = std::move(onUnLock)](UnLockInfo* changed)
        {
            if (changed == nullptr || !changed->UnLock) return;
            // The handler goes with the connection; the call runs on a copy.
            const engine::Action<> opened = onUnLock;
            m_Change.Disconnect();
            opened();
        });
    return false;
}
