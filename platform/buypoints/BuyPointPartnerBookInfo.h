/*
 * Holds a name and a level, starts empty and zero, and is filled by assigning its public members.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>
#include <string>
#include <utility>

// illustrated_book_info (22), partner page; not sent.
class BuyPointPartnerBookInfo : public BuyPointRecord
{
public:
    std::string max_partner_name;
    std::int32_t max_partner_lv = 0;

    BuyPointPartnerBookInfo() = default;

    RECORD_FIELDS(BuyPointPartnerBookInfo, max_partner_name, max_partner_lv)
};
