/*
 * Describes one won dungeon with three texts, a duration and a list of rewards, where each reward
 * is a record of its own type. All five values are needed to make it.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"
#include "platform/buypoints/BuyponitInstanceAssets.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// dungeon_completed (38): a dungeon won.
class BuyPointDungeonCompleted : public BuyPointRecord
{
public:
    std::string copy_type;
    std::string pass_chal_id;
    std::string pass_dungeon_name;
    std::int32_t duration = 0;
    std::vector<BuyponitInstanceAssets> rewards_get;

    // In duration(duration) the outer name is the member and the inner one the parameter. The
    // reward list is taken by value and moved, so a caller that moves its vector in avoids a copy.
    BuyPointDungeonCompleted(std::string copyType, std::string passChalId, std::string passDungeonName,
                             std::int32_t duration, std::vector<BuyponitInstanceAssets> rewardsGet)
        : copy_type(std::move(copyType)), pass_chal_id(std::move(passChalId)),
          pass_dungeon_name(std::move(passDungeonName)), duration(duration),
          rewards_get(std::move(rewardsGet))
    {
    }

    RECORD_FIELDS(BuyPointDungeonCompleted, copy_type, pass_chal_id, pass_dungeon_name, duration, rewards_get)
};
