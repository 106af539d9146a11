#pragma once

#include <cstdint>
#include <string>

// What the hero and relic operations hand to the tracking points (role_owned_info and
// relics_unlocked_info). The platform services that build and track the records sit above
// player, so the player data raises these through UserMgr's events, which BuyPointMgr hears.

// A hero changed or levelled.
struct RoleOwnedPoint
{
    std::int32_t role_id = 0;
    std::string role_name;
    std::int32_t role_lv = 0;
    bool role_equipping = false;
};

// A relic equipped or levelled.
struct RelicsUnlockedPoint
{
    std::int32_t relics_id = 0;
    std::string relics_name;
    std::int32_t relics_lv = 0;
    bool relics_equipping = false;
};
