/*
 * Identifies a skill by number and name and adds its level and an equipping flag, set together by
 * the constructor.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>
#include <string>
#include <utility>

// skill_unlocked_info (2): a skill placed in a slot or equipped from its info panel.
class BuyPointSkillUnlockedInfo : public BuyPointRecord
{
public:
    std::int32_t skill_id = 0;
    std::string skill_name;
    std::int32_t skill_lv = 0;
    bool skill_equipping = false;

    // With no default constructor beside it, this is the way to make a fresh record, so no field
    // is forgotten.
    BuyPointSkillUnlockedInfo(std::int32_t skillId, std::string skillName, std::int32_t skillLv,
                              bool skillEquipping)
        : skill_id(skillId), skill_name(std::move(skillName)), skill_lv(skillLv),
          skill_equipping(skillEquipping)
    {
    }

    RECORD_FIELDS(BuyPointSkillUnlockedInfo, skill_id, skill_name, skill_lv, skill_equipping)
};
