/*
 * Combines two texts, two numbers and a list of BuyponitAssets into one record, which can be built
 * whole or left at its defaults and filled through its public members.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"
#include "platform/buypoints/BuyponitAssets.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// receive_all_awards (31): the diary all-tasks reward taken.
class BuyPointMagicBookAccRewards : public BuyPointRecord
{
public:
    std::string task_id_all;
    std::string task_name_all;
    std::int32_t task_day_all = 0;
    std::int32_t task_all_progress = 0;
    // Nested records: BuyponitAssets has its own RECORD_FIELDS list, so a change to an item's
    // members is made there.
    std::vector<BuyponitAssets> asset_get_all;

    BuyPointMagicBookAccRewards() = default;
    BuyPointMagicBookAccRewards(std::string taskIdAll, std::string taskNameAll, std::int32_t taskDayAll,
                                std::int32_t taskAllProgress, std::vector<BuyponitAssets> assetGetAll)
        : task_id_all(std::move(taskIdAll)), task_name_all(std::move(taskNameAll)), task_day_all(taskDayAll),
          task_all_progress(taskAllProgress), asset_get_all(std::move(assetGetAll))
    {
    }

    RECORD_FIELDS(BuyPointMagicBookAccRewards, task_id_all, task_name_all, task_day_all, task_all_progress,
                  asset_get_all)
};
