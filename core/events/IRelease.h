#pragma once

namespace LumoFrameWork
{

// A subscription's release handle: undoes the subscription it was made for.
class IRelease
{
public:
    virtual ~IRelease() = default;
    virtual void Release() = 0;
};

} // namespace LumoFrameWork
