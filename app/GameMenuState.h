#pragma once

#include "core/states/GameState.h"

namespace LumoFrameWork
{

// A state for a menu; nothing switches to it in this build.
class GameMenuState : public GameState
{
public:
    void Entry() override;
    void Exit() override;
    void Update() override;
    void Dispose() override;
    void Execute() override;
};

} // namespace LumoFrameWork
