/*
 * Identifies a partner by number and name and adds its level and an equipping flag, all supplied
 * in one constructor call.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>
#include <string>
#include <utility>

// partner_unlocked_info (7): a partner equipped from its info panel.
class BuyPointPartnerUnlockedInfo : public BuyPointRecord
{
public:
    std::int32_t partner_id = 0;
    std::string partner_name;
    std::int32_t partner_lv = 0;
    bool partner_equipping = false;

    BuyPointPartnerUnlockedInfo(std::int32_t partnerId, std::string partnerName, std::int32_t partnerLv,
                                bool partnerEquipping)
        : partner_id(partnerId), partner_name(std::move(partnerName)), partner_lv(partnerLv),
          partner_equipping(partnerEquipping)
    {
    }

    // RECORD_FIELDS gets just the names written here, so a new member has to be added to this list
    // too.
    RECORD_FIELDS(BuyPointPartnerUnlockedInfo, partner_id, partner_name, partner_lv, partner_equipping)
};
