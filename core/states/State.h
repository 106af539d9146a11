#pragma once

#include "core/world/IDispose.h"

namespace LumoFrameWork
{

// A state of a state machine.
class State : public IDispose
{
public:
    virtual void Entry() = 0;
    virtual void Exit() = 0;
    virtual void Update() = 0;
};

} // namespace LumoFrameWork
