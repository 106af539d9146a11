#pragma once

#include <string>
#include <vector>

// The fighter classes the fight slots make by name: "FightSkill" + each skill id of the
// catalogue, and "FightPartnerBase" for every partner. Registered once at start-up, before the
// hero's slots are filled.
class FightSkillTypes
{
public:
    // Registers each class not registered yet; safe to call again.
    static void Register();
    // Takes out the registrations made by Register (tests put fakes in their place).
    static void Unregister();
    // The registered class names, skills in id order, then the partner fighter.
    static const std::vector<std::string>& ClassNames();
};
