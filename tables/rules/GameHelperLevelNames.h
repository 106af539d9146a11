#pragma once

#include <cstdint>
#include <string>

class DifficultyTable;
class TableManager;

// The names of main-line levels and dungeon stages.
namespace GameHelper
{

// The band's localised description (empty without a row), then (id mod 100) ÷ 10 + 1, "-",
// id mod 10 + 1: id 1234 in band "Hard" is "Hard4-5".
std::string GetMapLevelName(const DifficultyTable* difficultyTable, std::int32_t id);
// The stage a main-task target id names: up to 998 a main-line level, 999 … 3998 the level of a
// diamond, gold or relics dungeon row ("0" without a row), otherwise (and for a missing level)
// id ÷ 100, "-", (id mod 100) ÷ 10 + 1, "-", id mod 10 + 1 (4567 is "45-7-8").
std::string GetMainTaskMapLevelName(TableManager* tableManager, std::int32_t id);

} // namespace GameHelper
