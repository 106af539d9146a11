#pragma once

namespace LumoFrameWork
{

// Run by the world at creation, after Awake.
class IStart
{
public:
    virtual ~IStart() = default;
    virtual void Start() = 0;
};

} // namespace LumoFrameWork
