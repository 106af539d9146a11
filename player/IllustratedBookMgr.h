#pragma once

#include "core/GameEnum.h"
#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "player/UnLockGate.h"
#include "player/records/NetIllustratedBook.h"
#include "tables/FixedRows.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
} // namespace LumoFrameWork

class IllustratedBookInfo;
class IllustratedBookTable;
class TableManager;
class UnLockMgr;
class UserMgr;

// The illustrated book (record kind 12, unlock 1034): entries over sets of owned items, raised
// for free; the sum of one kind's entry factors on an attribute goes into that attribute's
// factor slot for the kind.
class IllustratedBookMgr : public LumoFrameWork::INetHandler,
                           public LumoFrameWork::IDispose,
                           public Injection::IInjectable
{
public:
    static constexpr std::int32_t unLockId = FixedRows::IllustratedBookUnlock;

    IllustratedBookMgr();
    ~IllustratedBookMgr() override;
    IllustratedBookMgr(const IllustratedBookMgr&) = delete;
    IllustratedBookMgr& operator=(const IllustratedBookMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    void InitNetData(engine::Action<> callBack) override;
    void SaveNetData() override;
    void Dispose() override;

    bool IsUnLock() const;
    // The entries of a kind, in load order (empty for a kind without entries).
    const std::vector<IllustratedBookInfo*>&
    GetIllustratedBookListByType(GameEnum::IllustratedBookType type) const;
    IllustratedBookInfo* GetIllustratedBookInfo(std::int32_t id) const;
    const std::vector<std::unique_ptr<IllustratedBookInfo>>& AllIllustratedBookInfos() const
    {
        return m_AllInfos;
    }
    // A new entry's level: the lowest level among the owned items of its set, or the row's
    // initial level when none is owned.
    std::int32_t GetInitLv(const IllustratedBookTable& row) const;
    // The factor slot of a kind.
    static GameEnum::OtherSystemFactor GetSystemFactor(GameEnum::IllustratedBookType type);

    // The red-point checks of the three kinds, run when the owned items change.
    void CheckEquipRedPoint();
    void CheckSkillRedPoint();
    void CheckPartnerRedPoint();

    // Raised when the book opens.
    engine::Signal<IllustratedBookMgr> OnChangeEvent;

    // Required: InitNetData checks them once and loads nothing without them.
    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    TableManager* tableMgr = nullptr;
    UnLockMgr* unLockMgr = nullptr;
    UserMgr* userMgr = nullptr;

    std::optional<NetIllustratedBook> netIllustratedBook;

private:
    void BuildInfos();
    void CheckUnLock();
    void OnUnLockInfoChange();
    void CheckRedPoint(GameEnum::IllustratedBookType type) const;
    // Writes the sums of the strengthened entry's kind into the kind's factor slots.
    void OnStrength(IllustratedBookInfo* info);

    std::vector<std::unique_ptr<IllustratedBookInfo>> m_AllInfos;
    std::map<GameEnum::IllustratedBookType, std::vector<IllustratedBookInfo*>> m_InfosByType;
    bool m_Built = false;

    UnLockGate m_UnLockGate;
    // Every handler the load connects; Dispose clears them in one call.
    std::vector<engine::Connection> m_Connections;
    engine::LifetimeGuard m_Lifetime;
};
