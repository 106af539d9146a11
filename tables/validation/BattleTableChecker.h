#pragma once

#include <cstdint>

class ContentTables;
class ValidationReport;

// The rules the battle's tables must keep for the main line and the dungeons to run: every
// main-line map has waves and a boss wave, a boss countdown, wave sizes a stage can hold and a
// next map without gaps from the start map; every dungeon's level table has rows, a time limit
// and the lists its kind steps through or divides by.
class BattleTableChecker
{
public:
    // The lowest map a loss sends the player back to (MapMgr::InitMapId).
    static constexpr std::int32_t FirstMapId = 101;
    // Monsters a wave may hold (Map::MaxWaveMonsters).
    static constexpr std::int32_t MaxWaveMonsters = 100;

    static void Check(const ContentTables& tables, ValidationReport& report);
};
