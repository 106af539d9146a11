/*
 * Describes a dungeon entry with three texts that the constructor requires and moves in. They
 * share one type, so callers must keep the order of round type, id and name.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <string>
#include <utility>

// enter_dungeon (37): a dungeon entered with a key or after an ad.
class BuyPointEnterDungeon : public BuyPointRecord
{
public:
    std::string round_type;
    std::string chal_id;
    std::string dungeon_name;

    BuyPointEnterDungeon(std::string roundType, std::string chalId, std::string dungeonName)
        : round_type(std::move(roundType)), chal_id(std::move(chalId)), dungeon_name(std::move(dungeonName))
    {
    }

    RECORD_FIELDS(BuyPointEnterDungeon, round_type, chal_id, dungeon_name)
};
