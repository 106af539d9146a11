#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// One row per dungeon entry (diamond, gold, relics and traits dungeons). Each row becomes a chapter
// of the player's record; its TableName names the table of its levels.
class MapTable : public BaseTable
{
public:
    // dungeon kind: 1 diamond, 2 gold, 3 relics, 4 traits
    std::int32_t Type = 0;
    // text id of the dungeon's name
    std::int32_t Name = 0;
    std::string HFName;
    // number of the battle scene; its decimal text names the scene's map animation
    std::int32_t SceneId = 0;
    // selects how a finished run is booked
    bool Special = false;
    // base name of the level table: GetTables by this name loads the table TableName + "Table"; the
    // chapter's class is named TableName + "ChapterInfo"
    std::string TableName;
    // art id of the entry's icon
    std::int32_t IconResId = 0;
    // art id of the entry's background
    std::int32_t BgResId = 0;
    // art id of the battle scene's view template
    std::int32_t SceneResId = 0;
    // art id
    std::int32_t SelectionBg = 0;
    // art id
    std::int32_t SelectionMonsterBg = 0;
    // reward id of the entry key; one key is paid per entry
    std::int32_t EnterCostId = 0;
    // key count shown on the entry
    std::int32_t EnterCostNum = 0;
    // at the day change a key count below this is raised to it
    std::int32_t DayRefreshNum = 0;
    // entries a day that can be paid with an ad when no key is left
    std::int32_t DayAdsNum = 0;

    GAME_TABLE_COLUMNS(MapTable, Type, Name, HFName, SceneId, Special, TableName, IconResId, BgResId,
                       SceneResId, SelectionBg, SelectionMonsterBg, EnterCostId, EnterCostNum, DayRefreshNum,
                       DayAdsNum)
};

GAME_TABLE_CONTAINER(Map)
