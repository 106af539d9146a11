#pragma once

#include "battle/views/GameView.h"

// A battle unit's view: GameView with its skeleton looked up at Init.
class PartnerView : public GameView
{
public:
    void Init() override;
};
