#pragma once

#include "core/GameEnum.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>

class GradeTable;
enum class NumType : std::int32_t;

// Item qualities from their ids, and the colours and frame icons that go with them.
namespace GameHelper
{

// The thousands digit of (id mod 10000) when that lies in 1000 … 7999, else None.
GameEnum::QualityType GetQuality(std::int32_t id);
// The lower-case quality name of the id ("white" … "red", "none"): the icon key of its frame.
std::string GetQualityIconStr(std::int32_t id);
// The display colour of the id's quality; white for White and None.
engine::Color GetQualityColor(std::int32_t id);
// The colour of a grade row's RGB column (0 … 255 each); white, logged, when the column is short.
engine::Color GetQualityTxtColor(const GradeTable& table);
// The colour of a trait race (101 … 105); white for any other.
engine::Color GetTraitRaceTypeColor(std::int32_t raceId);
// The colour of a floating damage number: red for Red, white for every other kind.
engine::Color GetColor(NumType numType);

} // namespace GameHelper
