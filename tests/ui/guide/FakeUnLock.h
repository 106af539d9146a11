#pragma once

#include "core/save/INetHandler.h"
#include "engine/core/Signal.h"
#include "ui/guide/IGuideUnLockSource.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace guide_test
{
class FakeUnLockMgr;
} // namespace guide_test

// The unlock entry as the guide sees it (the real one belongs to the player library, which
// this test does not link).
class UnLockInfo
{
public:
    std::int32_t id = 0;
    bool UnLock = false;
    engine::Signal<guide_test::FakeUnLockMgr, UnLockInfo*> OnChangeEvent;
    engine::Signal<guide_test::FakeUnLockMgr, UnLockInfo*> SelfUnLockButPreNotUnlockEvent;
};

namespace guide_test
{

// A stand-in unlock manager: locked entries by id, the unlocked ids, and the two hooks.
class FakeUnLockMgr final : public LumoFrameWork::INetHandler, public IGuideUnLockSource
{
public:
    void InitNetData(engine::Action<> callBack) override { FinishInit(callBack); }
    void SaveNetData() override {}

    void AddLocked(std::int32_t id)
    {
        auto info = std::make_unique<UnLockInfo>();
        info->id = id;
        m_Locked[id] = info.get();
        m_All.push_back(std::move(info));
    }
    void AddUnlocked(std::int32_t id) { m_Unlocked.insert(id); }

    // As the real manager does: the flag first, its own handler drops the entry, then the rest.
    void Unlock(std::int32_t id)
    {
        const auto it = m_Locked.find(id);
        if (it == m_Locked.end()) return;
        UnLockInfo* info = it->second;
        info->UnLock = true;
        m_Locked.erase(it);
        m_Unlocked.insert(id);
        info->OnChangeEvent.Invoke(info);
    }
    void ConditionMetButPreLocked(std::int32_t id)
    {
        const auto it = m_Locked.find(id);
        if (it != m_Locked.end()) it->second->SelfUnLockButPreNotUnlockEvent.Invoke(it->second);
    }
    UnLockInfo* Entry(std::int32_t id)
    {
        for (const auto& info : m_All)
            if (info->id == id) return info.get();
        return nullptr;
    }

    LumoFrameWork::INetHandler& UnLockHandler() override { return *this; }
    UnLockInfo* GetUnLockInfo(std::int32_t id) override
    {
        const auto it = m_Locked.find(id);
        return it == m_Locked.end() ? nullptr : it->second;
    }
    bool IdIsUnLock(std::int32_t id) override { return m_Unlocked.count(id) > 0; }
    bool IsUnLock(const UnLockInfo& info) const override { return info.UnLock; }
    engine::Sink<UnLockInfo*>& OnChangeEvent(UnLockInfo& info) override { return info.OnChangeEvent; }
    engine::Sink<UnLockInfo*>& SelfUnLockButPreNotUnlockEvent(UnLockInfo& info) override
    {
        return info.SelfUnLockButPreNotUnlockEvent;
    }

private:
    std::vector<std::unique_ptr<UnLockInfo>> m_All;
    std::map<std::int32_t, UnLockInfo*> m_Locked;
    std::set<std::int32_t> m_Unlocked;
};

} // namespace guide_test
