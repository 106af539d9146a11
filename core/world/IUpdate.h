#pragma once

namespace LumoFrameWork
{

// Ticked once per world frame, in creation order.
class IUpdate
{
public:
    virtual ~IUpdate() = default;
    virtual void Update() = 0;
};

} // namespace LumoFrameWork
