/*
 * Stateless helpers that work out level and star values, check a row's cost number, pick a
 * strength text key and copy an item's display texts into its slot.
 */
#include "player/OwnedItemRules.h"

#include "core/GameEnum.h"
#include "engine/core/Log.h"
#include "player/EquipBaseInfo.h"
#include "player/EquipBaseSlotInfo.h"
#include "tables/rows/ArtResourceTable.h"

#include <string>

namespace OwnedItemRules
{
namespace
{

// lv − 1 without overflow at the bottom of the int32 range.
float LevelsAboveOne(std::int32_t lv)
{
    return static_cast<float>(static_cast<std::int64_t>(lv) - 1);
}

} // namespace

double LevelValue(float initial, float increment, std::int32_t lv)
{
    const float value = initial + increment * LevelsAboveOne(lv);
    // Widened only after the sum, so the double carries the single-precision rounding.
    return static_cast<double>(value);
}

float StarValue(const std::vector<float>& values, std::int32_t lv, std::int32_t id)
{
    // An id ending in 3 gives 3 − 1 = 2, so values[2] counts twice; one ending in 1 adds nothing,
    // and one ending in 0 subtracts values[2] once.
    const float star = static_cast<float>(id % 10 - 1);
    return values[0] + values[1] * LevelsAboveOne(lv) + values[2] * star;
}

void CheckLevelCost(std::string_view table, std::int32_t id, std::int32_t lvUpCostNum)
{
    if (lvUpCostNum >= 1) return;
    engine::Log::Failure(std::string(table) + " row " + std::to_string(id) + ": LvUpCostNum " +
                         std::to_string(lvUpCostNum) + " is below 1; the item cannot level below level 9");
}

std::string EquipmentStrengthKey(std::int32_t attType)
{
    return attType == static_cast<std::int32_t>(GameEnum::AttType::Atk)
               ? "Game.Gloop.Player.Arms.StrengthAll"
               : "Game.Gloop.Player.Armor.StrengthAll";
}

void TakeSnapshot(EquipBaseSlotInfo& slot, const EquipBaseInfo& item)
{
    slot.EquipInfoName = item.Name;
    // An item without an art row gets an empty icon text.
    slot.EquipInfoIcon = item.ArtTable != nullptr ? std::to_string(item.ArtTable->IconId) : std::string();
}

} // namespace OwnedItemRules
