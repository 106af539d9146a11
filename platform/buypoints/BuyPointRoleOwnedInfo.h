/*
 * Identifies a hero by number and name and adds its level and an equipping flag. It is built whole
 * or left at defaults.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>
#include <string>
#include <utility>

// role_owned_info (1): a hero changed or levelled.
class BuyPointRoleOwnedInfo : public BuyPointRecord
{
public:
    std::int32_t role_id = 0;
    std::string role_name;
    std::int32_t role_lv = 0;
    bool role_equipping = false;

    // Gives id 0, an empty name, level 0 and not equipping.
    BuyPointRoleOwnedInfo() = default;
    BuyPointRoleOwnedInfo(std::int32_t roleId, std::string roleName, std::int32_t roleLv, bool roleEquipping)
        : role_id(roleId), role_name(std::move(roleName)), role_lv(roleLv), role_equipping(roleEquipping)
    {
    }

    RECORD_FIELDS(BuyPointRoleOwnedInfo, role_id, role_name, role_lv, role_equipping)
};
