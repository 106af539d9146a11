#pragma once

namespace LumoFrameWork
{

// Releases what the object holds; called by its owner.
class IDispose
{
public:
    virtual ~IDispose() = default;
    virtual void Dispose() = 0;
};

} // namespace LumoFrameWork
