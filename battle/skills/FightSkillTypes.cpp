/*
 * Ties the names of the skill and partner fighters to their classes through one shared table.
 * Registering, unregistering and listing the names are all forwarded to that table, so the three
 * cannot disagree about which classes belong here. A fighter can be made by name only while its
 * registration stands.
 */
#include "battle/skills/FightSkillTypes.h"

#include "battle/skills/FightClassTable.h"
#include "battle/skills/FightPartnerBase.h"
#include "battle/skills/FightSkill31001.h"
#include "battle/skills/FightSkill31002.h"
#include "battle/skills/FightSkill31003.h"
#include "battle/skills/FightSkill32001.h"
#include "battle/skills/FightSkill32002.h"
#include "battle/skills/FightSkill32003.h"
#include "battle/skills/FightSkill33001.h"
#include "battle/skills/FightSkill33002.h"
#include "battle/skills/FightSkill33003.h"
#include "battle/skills/FightSkill34001.h"
#include "battle/skills/FightSkill34002.h"
#include "battle/skills/FightSkill34003.h"
#include "battle/skills/FightSkill35001.h"
#include "battle/skills/FightSkill35002.h"
#include "battle/skills/FightSkill35003.h"
#include "battle/skills/FightSkill36001.h"
#include "battle/skills/FightSkill36002.h"
#include "battle/skills/FightSkill36003.h"

namespace
{

// The table is a function-local static: it is built on the first call, whichever of the three
// methods makes it, and the same object serves later calls. This avoids depending on the order in
// which static objects of different source files are initialised.
const FightClassTable& Table()
{
    // Each name is written out by hand beside its type, so the compiler does not notice when the
    // two differ. A new skill needs its include and its row here; the row's place also matters, as
    // the names are promised in id order with the partner last.
    static const FightClassTable table({
        FightClassTable::Make<FightSkill31001>("FightSkill31001"),
        FightClassTable::Make<FightSkill31002>("FightSkill31002"),
        FightClassTable::Make<FightSkill31003>("FightSkill31003"),
        FightClassTable::Make<FightSkill32001>("FightSkill32001"),
        FightClassTable::Make<FightSkill32002>("FightSkill32002"),
        FightClassTable::Make<FightSkill32003>("FightSkill32003"),
        FightClassTable::Make<FightSkill33001>("FightSkill33001"),
        FightClassTable::Make<FightSkill33002>("FightSkill33002"),
        FightClassTable::Make<FightSkill33003>("FightSkill33003"),
        FightClassTable::Make<FightSkill34001>("FightSkill34001"),
        FightClassTable::Make<FightSkill34002>("FightSkill34002"),
        FightClassTable::Make<FightSkill34003>("FightSkill34003"),
        FightClassTable::Make<FightSkill35001>("FightSkill35001"),
        FightClassTable::Make<FightSkill35002>("FightSkill35002"),
        FightClassTable::Make<FightSkill35003>("FightSkill35003"),
        FightClassTable::Make<FightSkill36001>("FightSkill36001"),
        FightClassTable::Make<FightSkill36002>("FightSkill36002"),
        FightClassTable::Make<FightSkill36003>("FightSkill36003"),
        FightClassTable::Make<FightPartnerBase>("FightPartnerBase"),
    });
    return table;
}

} // namespace

void FightSkillTypes::Register()
{
    Table().Register();
}

void FightSkillTypes::Unregister()
{
    Table().Unregister();
}

const std::vector<std::string>& FightSkillTypes::ClassNames()
{
    return Table().ClassNames();
}
