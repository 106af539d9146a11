#pragma once

namespace LumoFrameWork
{

// Run by the world at creation, after install and injection.
class IAwake
{
public:
    virtual ~IAwake() = default;
    virtual void Awake() = 0;
};

} // namespace LumoFrameWork
