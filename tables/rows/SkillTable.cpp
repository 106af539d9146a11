/*
 * Defines the skill table, which covers drawn and exclusive hero skills.
 */
#include "tables/rows/SkillTable.h"

#include "tables/TableContainerImpl.h"

GAME_TABLE_DEFINE(Skill)
