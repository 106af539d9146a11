#include "battle/skills/hero/HeroSkillTypes.h"

#include "battle/skills/IFightSkill.h"
#include "battle/skills/hero/FightSkill39001.h"
#include "battle/skills/hero/FightSkill39002.h"
#include "battle/skills/hero/FightSkill39003.h"
#include "battle/skills/hero/FightSkill39004.h"
#include "battle/skills/hero/FightSkill39005.h"
#include "battle/skills/hero/FightSkill39006.h"

#include <memory>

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
        Make<FightSkill39001>("FightSkill39001"), Make<FightSkill39002>("FightSkill39002"),
        Make<FightSkill39003>("FightSkill39003"), Make<FightSkill39004>("FightSkill39004"),
        Make<FightSkill39005>("FightSkill39005"), Make<FightSkill39006>("FightSkill39006"),
    };
    return entries;
}

} // namespace

void HeroSkillTypes::Register()
{
    for (const Entry& entry : Entries())
        if (!IFightSkill::IsRegistered(entry.className))
            IFightSkill::Register(entry.className, entry.factory);
}

void HeroSkillTypes::Unregister()
{
    for (const Entry& entry : Entries())
        IFightSkill::Unregister(entry.className);
}

const std::vector<std::string>& HeroSkillTypes::ClassNames()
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
