#pragma once

#include <cstdint>

// What the pass tasks need of the battle pass itself (its level state and paid track): the pass
// implements it and hands itself to PassTaskMgr::SetHost.
class IPassTaskHost
{
public:
    virtual ~IPassTaskHost() = default;
    // The paid track is bought this season.
    virtual bool IsVipBought() const = 0;
    // A collected task's experience; the pass credits it and keeps it at once.
    virtual void AddExp(std::int32_t exp) = 0;
};
