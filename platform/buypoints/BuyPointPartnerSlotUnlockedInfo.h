/*
 * Pairs a slot number with an equipping flag, both supplied at construction and both named to
 * RECORD_FIELDS. The skill slots have a parallel record of the same shape.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>

// partner_slot_unlocked_info (8): a partner slot opened, filled or replaced.
class BuyPointPartnerSlotUnlockedInfo : public BuyPointRecord
{
public:
    std::int32_t partner_slot_id = 0;
    bool partner_slot_equipping = false;

    BuyPointPartnerSlotUnlockedInfo(std::int32_t partnerSlotId, bool partnerSlotEquipping)
        : partner_slot_id(partnerSlotId), partner_slot_equipping(partnerSlotEquipping)
    {
    }

    RECORD_FIELDS(BuyPointPartnerSlotUnlockedInfo, partner_slot_id, partner_slot_equipping)
};
