#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The start settings of a new player; the system reads row 101 (FixedRows::GameInit).
class GameInitTable : public BaseTable
{
public:
    std::string Version;
    std::int32_t BGM = 0;
    std::int32_t InitialHero = 0;
    // coins of a new player
    std::int32_t InitialGold = 0;
    // id of the first main-line level map
    std::int32_t MapStartId = 0;
    // gems of a new player
    std::int32_t InitialDiamond = 0;
    // relic points of a new player
    std::int32_t InitialRelics = 0;
    // talent points of a new player
    std::int32_t InitialTalent = 0;
    // trait points of a new player
    std::int32_t InitialTraits = 0;
    std::int32_t InitialCrystalExp = 0;
    // hero experience per crystal, before factors
    std::int32_t PerCrystalExp = 0;
    // the reward of each hero level: element 0 a reward id, element 1 its count
    std::vector<std::int32_t> HeroLvUpReward;

    GAME_TABLE_COLUMNS(GameInitTable, Version, BGM, InitialHero, InitialGold, MapStartId, InitialDiamond,
                       InitialRelics, InitialTalent, InitialTraits, InitialCrystalExp, PerCrystalExp,
                       HeroLvUpReward)
};

GAME_TABLE_CONTAINER(GameInit)
