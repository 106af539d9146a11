#pragma once

#include "engine/core/Signal.h"

#include <cstdint>

class UnLockInfo;

namespace LumoFrameWork
{
class INetHandler;
}

// What the tutorial needs of the feature unlocks. The unlock manager lives in a library above
// the UI, so it hands itself to the guide through this (GuideMgr::unLockMgr). Its entries stay
// alive as long as the unlock manager does.
class IGuideUnLockSource
{
public:
    virtual ~IGuideUnLockSource() = default;

    // The unlock manager itself: its ready flag and init-finished event.
    virtual LumoFrameWork::INetHandler& UnLockHandler() = 0;
    // The entry of an unlock id while its feature is still locked; nullptr once it is unlocked
    // or when no unlock has that id.
    virtual UnLockInfo* GetUnLockInfo(std::int32_t id) = 0;
    // Whether the id is among the unlocked ids of the unlock record.
    virtual bool IdIsUnLock(std::int32_t id) = 0;
    // The entry's UnLock flag.
    virtual bool IsUnLock(const UnLockInfo& info) const = 0;
    // Raised when the entry becomes unlocked, after its flag is set.
    virtual engine::Sink<UnLockInfo*>& OnChangeEvent(UnLockInfo& info) = 0;
    // Raised when the entry's own condition is met while the entry it depends on is still locked.
    virtual engine::Sink<UnLockInfo*>& SelfUnLockButPreNotUnlockEvent(UnLockInfo& info) = 0;
};
