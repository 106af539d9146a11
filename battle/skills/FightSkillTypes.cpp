#include "battle/skills/FightSkillTypes.h"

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
#include "battle/skills/IFightSkill.h"

#include <functional>
#include <memory>
#include <utility>

namespace
{

struct Entry
{
    const char* className;
    IFightSkill::Factory factory;
};

template <class T> Entry Make(const char* className)
{
    return {className, [] { return std::unique_ptr<IFightSkill>(std::make_unique<T>()); }};
}

const std::vector<Entry>& Entries()
{
    static const std::vector<Entry> entries{
        Make<FightSkill31001>("FightSkill31001"),   Make<FightSkill31002>("FightSkill31002"),
        Make<FightSkill31003>("FightSkill31003"),   Make<FightSkill32001>("FightSkill32001"),
        Make<FightSkill32002>("FightSkill32002"),   Make<FightSkill32003>("FightSkill32003"),
        Make<FightSkill33001>("FightSkill33001"),   Make<FightSkill33002>("FightSkill33002"),
        Make<FightSkill33003>("FightSkill33003"),   Make<FightSkill34001>("FightSkill34001"),
        Make<FightSkill34002>("FightSkill34002"),   Make<FightSkill34003>("FightSkill34003"),
        Make<FightSkill35001>("FightSkill35001"),   Make<FightSkill35002>("FightSkill35002"),
        Make<FightSkill35003>("FightSkill35003"),   Make<FightSkill36001>("FightSkill36001"),
        Make<FightSkill36002>("FightSkill36002"),   Make<FightSkill36003>("FightSkill36003"),
        Make<FightPartnerBase>("FightPartnerBase"),
    };
    return entries;
}

} // namespace

void FightSkillTypes::Register()
{
    for (const Entry& entry : Entries())
        if (!IFightSkill::IsRegistered(entry.className))
            IFightSkill::Register(entry.className, entry.factory);
}

void FightSkillTypes::Unregister()
{
    for (const Entry& entry : Entries())
        IFightSkill::Unregister(entry.className);
}

const std::vector<std::string>& FightSkillTypes::ClassNames()
{
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> out;
        for (const Entry& entry : Entries())
            out.emplace_back(entry.className);
        return out;
    }();
    return names;
}
