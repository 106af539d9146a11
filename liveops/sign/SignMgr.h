#pragma once

#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "liveops/sign/NetSign.h"
#include "liveops/sign/SignInfo.h"
#include "player/UnLockGate.h"
#include "tables/FixedRows.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
}

class TableManager;
class UnLockMgr;
class UserMgr;

// The sign-in calendar (record kind 3, unlock 1018): one SignTable row a day, one day open at a
// time. Signing grants the day's reward; the next day opens at the first new local date after
// the sign. An unsigned day stays open however long; after the last day nothing opens.
class SignMgr : public LumoFrameWork::INetHandler,
                public LumoFrameWork::IDispose,
                public Injection::IInjectable
{
public:
    static constexpr std::int32_t unLockId = FixedRows::SignUnlock;
    // The first day's id; the red dot of day id is "Game.Sign.Item<id - FirstSignId>".
    static constexpr std::int32_t FirstSignId = 101;

    SignMgr();
    ~SignMgr() override;
    SignMgr(const SignMgr&) = delete;
    SignMgr& operator=(const SignMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;
    void InitNetData(engine::Action<> callBack) override;
    void SaveNetData() override;
    void Dispose() override;

    bool IsUnLock() const { return m_NetSign && m_NetSign->UnLock; }
    const std::vector<std::unique_ptr<SignInfo>>& AllSignInfos() const { return m_AllSignInfos; }
    const std::optional<NetSign>& Record() const { return m_NetSign; }

    // Signs the open day: grants its reward, dispatches FinishSign1027 and saves at once. False
    // (nothing granted) for any other day, an already signed one, or while locked.
    bool Sign(std::int32_t signId);
    // The day of that id, or nullptr.
    SignInfo* GetInfo(std::int32_t signId) const;
    // Opens the next day when the last sign lies on an earlier local date.
    void UpdateNextSign();

    static std::string RedPointKey(std::int32_t signId);

    // A day opened or was signed, or the feature unlocked.
    engine::Signal<SignMgr> OnChangeEvent;

    // Required: InitNetData checks them once and builds no day without them.
    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    TableManager* tableManager = nullptr;
    UserMgr* userMgr = nullptr;
    UnLockMgr* unLockMgr = nullptr;

private:
    void BuildDays();
    void Init(const engine::Action<>& callBack);
    void CheckUnLock();
    void OnUnLockInfoChange();
    void RefreshCanSign();
    // The saved entry of a day id, or nullptr.
    NetSignInfo* Entry(std::int32_t signId);

    std::optional<NetSign> m_NetSign;
    std::vector<std::unique_ptr<SignInfo>> m_AllSignInfos;
    bool m_InitRun = false;
    // Every handler the manager keeps; Dispose clears them in one call.
    std::vector<engine::Connection> m_Connections;
    UnLockGate m_UnLockGate;
    engine::LifetimeGuard m_Lifetime;
};
