#pragma once

#include "battle/skills/FightSkillFollowBoneBase.h"

// A whirlwind on the hero: each monster that comes within 0.5 of its blade's bone is hurt.
class FightSkill35002 : public FightSkillFollowBoneBase
{
};
