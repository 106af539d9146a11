/*
 * Ties the names of the heroes' exclusive skills to their classes in a table of their own.
 * Registering, unregistering and listing go through that one table.
 */
#include "battle/skills/hero/HeroSkillTypes.h"

#include "battle/skills/FightClassTable.h"
#include "battle/skills/hero/FightSkill39001.h"
#include "battle/skills/hero/FightSkill39002.h"
#include "battle/skills/hero/FightSkill39003.h"
#include "battle/skills/hero/FightSkill39004.h"
#include "battle/skills/hero/FightSkill39005.h"
#include "battle/skills/hero/FightSkill39006.h"

namespace
{

const FightClassTable& Table()
{
    // Built on first use and kept. Name and type are paired by hand, and the rows stand in id
    // order because ClassNames promises it.
    static const FightClassTable table({
        FightClassTable::Make<FightSkill39001>("FightSkill39001"),
        FightClassTable::Make<FightSkill39002>("FightSkill39002"),
        FightClassTable::Make<FightSkill39003>("FightSkill39003"),
        FightClassTable::Make<FightSkill39004>("FightSkill39004"),
        FightClassTable::Make<FightSkill39005>("FightSkill39005"),
        FightClassTable::Make<FightSkill39006>("FightSkill39006"),
    });
    return table;
}

} // namespace

void HeroSkillTypes::Register()
{
    Table().Register();
}

void HeroSkillTypes::Unregister()
{
    Table().Unregister();
}

const std::vector<std::string>& HeroSkillTypes::ClassNames()
{
    return Table().ClassNames();
}
