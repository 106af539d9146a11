#pragma once

namespace LumoFrameWork
{

// Ticked once per world late frame.
class ILateUpdate
{
public:
    virtual ~ILateUpdate() = default;
    virtual void LateUpdate() = 0;
};

} // namespace LumoFrameWork
