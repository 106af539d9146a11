#pragma once

namespace LumoFrameWork
{

// Ticked once per world fixed step.
class IFixedUpdate
{
public:
    virtual ~IFixedUpdate() = default;
    virtual void FixedUpdate() = 0;
};

} // namespace LumoFrameWork
