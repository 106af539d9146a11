#include "battle/skills/FightSkill35002.h"
