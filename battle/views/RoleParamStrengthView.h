#pragma once

#include "battle/views/GameView.h"

// The aura shown on the hero when a strengthened attribute goes up; shown and hidden by scale.
class RoleParamStrengthView : public GameView
{
public:
    void Init() override;
    void Show(bool show);
};
