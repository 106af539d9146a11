/*
 * Turns a tracking-point value into text through a fixed name table, with the plain number as the
 * fallback.
 */
#include "platform/BuyPointType.h"

#include <array>
#include <string_view>

namespace
{

// Ordered by enum value, the first name belonging to value 1, so a new event goes in at the same
// place in both. With fewer than 40 names this would still compile and leave empty names at the
// end.
constexpr std::array<std::string_view, 40> kNames = {
    "role_owned_info",
    "skill_unlocked_info",
    "skill_slot_unlocked_info",
    "skill_draw_info",
    "equipment_unlocked_info",
    "equipment_draw_info",
    "partner_unlocked_info",
    "partner_slot_unlocked_info",
    "partner_draw_info",
    "relics_unlocked_info",
    "talent_cost_info",
    "traits_cost_info",
    "diamond_instance_info",
    "gold_instance_info",
    "relics_instance_info",
    "traits_instance_info",
    "main_battle_info",
    "attribution_strengthen_info",
    "placement_reward_info",
    "bless_use_info",
    "lucky_draw_info",
    "illustrated_book_info",
    "other_ads_info",
    "order_init",
    "order_finish",
    "upgrade_skills",
    "upgrade_equipments",
    "upgrade_pets",
    "receive_day_award",
    "receive_activity_awards",
    "receive_all_awards",
    "task_finish",
    "daily_sign_up",
    "guide_step_finish",
    "asset_get",
    "asset_cost",
    "enter_dungeon",
    "dungeon_completed",
    "dungeon_fail",
    "ads_play_info",
};

} // namespace

std::string ToString(BuyPointType type)
{
    const auto value = static_cast<std::int32_t>(type);
    // Value 1 reads index 0 and value 40 reads index 39; 0, 41 or a negative value fails the test
    // and comes out as digits, such as "41".
    if (value >= 1 && value <= static_cast<std::int32_t>(kNames.size()))
        return std::string(kNames[static_cast<std::size_t>(value - 1)]);
    return std::to_string(value);
}
