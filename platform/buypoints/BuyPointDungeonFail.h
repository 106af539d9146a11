/*
 * Describes a failed dungeon by type, id and name, all three kept as texts and required by the
 * constructor. Numeric ids must therefore be turned into text by the caller, and the order of
 * arguments is not checked.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <string>
#include <utility>

// dungeon_fail (39): a dungeon lost or left, or a main-line fight lost (type "5").
class BuyPointDungeonFail : public BuyPointRecord
{
public:
    std::string fail_dungeon_type;
    std::string fail_dungeon_id;
    std::string fail_dungeon_name;

    BuyPointDungeonFail(std::string failDungeonType, std::string failDungeonId, std::string failDungeonName)
        : fail_dungeon_type(std::move(failDungeonType)), fail_dungeon_id(std::move(failDungeonId)),
          fail_dungeon_name(std::move(failDungeonName))
    {
    }

    RECORD_FIELDS(BuyPointDungeonFail, fail_dungeon_type, fail_dungeon_id, fail_dungeon_name)
};
