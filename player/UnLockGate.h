#pragma once

#include "engine/core/Action.h"
#include "engine/core/Connection.h"

#include <cstdint>
#include <source_location>
#include <string_view>

class UnLockMgr;

// The wait of a manager whose feature opens with a row of FunctionUnlockTable: Watch says
// whether the row is open now and, while it is locked, listens to its opening; the opening is
// reported once, then the gate lets go. Dispose (or the gate's end) stops the listening, so a
// disposed manager is not reached by a late opening. A missing unlock manager or row keeps the
// feature locked and is logged at the caller's place. Main thread only.
class UnLockGate
{
public:
    UnLockGate() = default;
    UnLockGate(const UnLockGate&) = delete;
    UnLockGate& operator=(const UnLockGate&) = delete;

    // Whether row unLockId is open now; while it is locked, onUnLock runs once at its opening.
    // feature names what stays locked in the log ("the gift packs"). A second Watch replaces
    // the first one's wait.
    bool Watch(UnLockMgr* unLockMgr, std::int32_t unLockId, std::string_view feature,
               engine::Action<> onUnLock,
               const std::source_location& where = std::source_location::current());
    // Stops waiting (idempotent).
    void Dispose() { m_Change.Disconnect(); }
    // Still waiting for the opening.
    bool Waiting() const { return m_Change.Connected(); }

private:
    engine::Connection m_Change;
};
