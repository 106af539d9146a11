#pragma once

namespace LumoFrameWork
{

// Registers the guide targets of the object's view.
class IGuide
{
public:
    virtual ~IGuide() = default;
    virtual void InitGuide() = 0;
};

} // namespace LumoFrameWork
