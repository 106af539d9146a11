#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <string>
#include <utility>

// upgrade_skills (26): strengthen all skills; each text lists the levelled skills, each entry followed by
// ",".
class BuyPointUpgradeSkills : public BuyPointRecord
{
public:
    std::string skill_id;
    std::string skill_name;
    std::string skill_new_level;

    BuyPointUpgradeSkills() = default;
    BuyPointUpgradeSkills(std::string skillId, std::string skillName, std::string skillNewLevel)
        : skill_id(std::move(skillId)), skill_name(std::move(skillName)),
          skill_new_level(std::move(skillNewLevel))
    {
    }

    RECORD_FIELDS(BuyPointUpgradeSkills, skill_id, skill_name, skill_new_level)
};
