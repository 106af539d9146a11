#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class EquipBaseInfo;
class EquipBaseSlotInfo;

// Rules shared by the three kinds of owned item: the per-level values of their rows (single
// precision, as the rows hold them) and the snapshot a slot keeps of its item.
namespace OwnedItemRules
{

// initial + increment × (lv − 1), in single precision.
double LevelValue(float initial, float increment, std::int32_t lv);
// values[0] + values[1] × (lv − 1) + values[2] × (d − 1), d the last decimal digit of the id, in
// single precision. The caller makes sure there are three values.
float StarValue(const std::vector<float>& values, std::int32_t lv, std::int32_t id);
// Logs a row whose level-up cost number is below 1: its items cannot level below level 9
// (a level that costs nothing would let the strengthen loops run for ever).
void CheckLevelCost(std::string_view table, std::int32_t id, std::int32_t lvUpCostNum);
// "Game.Gloop.Player.Arms.StrengthAll" for weapons (Atk), else the armour key.
std::string EquipmentStrengthKey(std::int32_t attType);
// The slot's name and icon texts of the item placed in it.
void TakeSnapshot(EquipBaseSlotInfo& slot, const EquipBaseInfo& item);

} // namespace OwnedItemRules
