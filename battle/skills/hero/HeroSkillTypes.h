#pragma once

#include <string>
#include <vector>

// The fighter classes of the heroes' exclusive skills, "FightSkill39001" … "FightSkill39006",
// which the exclusive-skill slot makes by name. Registered at start-up next to the other
// skills' classes, before the hero's slots are filled.
class HeroSkillTypes
{
public:
    // Registers each class not registered yet; safe to call again.
    static void Register();
    // Takes out the registrations made by Register.
    static void Unregister();
    // The registered class names, in id order.
    static const std::vector<std::string>& ClassNames();
};
