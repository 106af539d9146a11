#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Every item that can be granted, paid or shown: currencies, keys, equipment, skills, partners,
// heroes, mining goods.
class RewardTable : public BaseTable
{
public:
    // for rewards of type Partner (11), Skill (12), Equipment (13) and Hero (15): the Id of the
    // item in PartnerTable, SkillTable, EquipmentTable or HeroTable
    std::int32_t ItemId = 0;
    // reward type, GameEnum.RewardType
    std::int32_t Type = 0;
    // text id of the item's name
    std::int32_t Name = 0;
    std::string HFName;
    // text id of the item's description
    std::int32_t Description = 0;
    std::string HFDescription;
    // art id of the item's icon
    std::int32_t ResId = 0;

    GAME_TABLE_COLUMNS(RewardTable, ItemId, Type, Name, HFName, Description, HFDescription, ResId)
};

GAME_TABLE_CONTAINER(Reward)
