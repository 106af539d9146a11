#pragma once

#include <cstdint>
#include <string>

// The tracking-point events; the name of each value is the event's name. The values run from 1
// to 40 without gaps.
enum class BuyPointType : std::int32_t
{
    role_owned_info = 1,
    skill_unlocked_info = 2,
    skill_slot_unlocked_info = 3,
    skill_draw_info = 4,
    equipment_unlocked_info = 5,
    equipment_draw_info = 6,
    partner_unlocked_info = 7,
    partner_slot_unlocked_info = 8,
    partner_draw_info = 9,
    relics_unlocked_info = 10,
    talent_cost_info = 11,
    traits_cost_info = 12,
    diamond_instance_info = 13,
    gold_instance_info = 14,
    relics_instance_info = 15,
    traits_instance_info = 16,
    main_battle_info = 17,
    attribution_strengthen_info = 18,
    placement_reward_info = 19,
    bless_use_info = 20,
    lucky_draw_info = 21,
    illustrated_book_info = 22,
    other_ads_info = 23,
    order_init = 24,
    order_finish = 25,
    upgrade_skills = 26,
    upgrade_equipments = 27,
    upgrade_pets = 28,
    receive_day_award = 29,
    receive_activity_awards = 30,
    receive_all_awards = 31,
    task_finish = 32,
    daily_sign_up = 33,
    guide_step_finish = 34,
    asset_get = 35,
    asset_cost = 36,
    enter_dungeon = 37,
    dungeon_completed = 38,
    dungeon_fail = 39,
    ads_play_info = 40,
};

// The text form of a value: the event name for 1 to 40, the number in decimal digits for any
// other value (which names no event).
std::string ToString(BuyPointType type);
