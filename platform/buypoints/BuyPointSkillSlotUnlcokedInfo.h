/*
 * Pairs a slot number with an equipping flag, given together at construction. The class name's
 * spelling must be used as it stands wherever the type is named.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>

// skill_slot_unlocked_info (3): a skill slot opened, filled or replaced.
class BuyPointSkillSlotUnlcokedInfo : public BuyPointRecord
{
public:
    std::int32_t skill_slot_id = 0;
    bool skill_slot_equipping = false;

    BuyPointSkillSlotUnlcokedInfo(std::int32_t skillSlotId, bool skillSlotEquipping)
        : skill_slot_id(skillSlotId), skill_slot_equipping(skillSlotEquipping)
    {
    }

    RECORD_FIELDS(BuyPointSkillSlotUnlcokedInfo, skill_slot_id, skill_slot_equipping)
};
