#pragma once

#include "battle/skills/FightSkill32003.h"

// Seven strikes from above, 0.5 s apart, each on a freshly picked random on-screen monster.
class FightSkill36001 : public FightSkill32003
{
public:
    void SetViewData() override;
};
