/*
 * Holds a skill name and level, starts empty and zero, and is filled by assigning its public
 * members.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>
#include <string>
#include <utility>

// illustrated_book_info (22), skill page; not sent.
class BuyPointSkillBookInfo : public BuyPointRecord
{
public:
    std::string max_skill_name;
    std::int32_t max_skill_lv = 0;

    BuyPointSkillBookInfo() = default;

    RECORD_FIELDS(BuyPointSkillBookInfo, max_skill_name, max_skill_lv)
};
