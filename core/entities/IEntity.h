#pragma once

#include <cstdint>

namespace LumoFrameWork
{

// A battle object's logic half, as the registry and other entities see it.
class IEntity
{
public:
    virtual ~IEntity() = default;
    virtual std::int32_t Guid() const = 0;
    virtual void Pause(bool pause) = 0;
    virtual bool Disposed() const = 0;
    virtual void AttachToEntity(IEntity* entity) = 0;
    virtual void Dispose() = 0;
};

} // namespace LumoFrameWork
