#pragma once

#include "core/GameEnum.h"

#include <cstdint>
#include <string>

// Level-up costs, attribute values and the display of table values.
namespace GameHelper
{

// Copies needed for the next level of an equipment, skill or partner item: lv × costNum below
// level 9, 16 from level 9 on.
std::int32_t GetEquipmentCost(std::int32_t lv, std::int32_t costNum);
// A value by its row's display type: DataInt the big-number text, DataPercent "12.50%", any
// other type two decimals.
std::string GetShowStrByType(std::int32_t showDataType, double doubleValue);
// Slot 0 is Life (101), slot 1 Atk (102), and so on.
GameEnum::AttType GetAttTypeByEquipmentSlot(std::int32_t slot);
// The value of a strengthened attribute at lv: initialValue + (lv − 1) × increment, the product
// in single precision.
double GetFightAttribution(double initialValue, float increment, std::int32_t lv);
// The coin cost of the next level: costIncrement^(lv − 1) × initialCost + lv × 0.5, the power
// and the last term in single precision.
double GetFightAttributionCost(double initialCost, float costIncrement, std::int32_t lv);

} // namespace GameHelper
