#pragma once

#include "battle/skills/IFightSkill.h"

// The fighter of one occupied fight slot: turns a cast into effect views on the battlefield and
// reports what each hit reaches. The slot owns the cooldown and the damage; the fighter owns the
// timing, the views and the choice of targets.
class FightBase : public IFightSkill
{
public:
    // False: the slot restarts the cooldown when a cast reports finish. True: it does nothing
    // then (the cooldown already restarted when the cast began).
    bool CdAutoReset() const override { return m_CdAutoReset; }
    void SetCdAutoReset(bool value) override { m_CdAutoReset = value; }

private:
    bool m_CdAutoReset = false;
};
