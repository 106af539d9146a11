/*
 * Describes one diary task by two texts and two numbers, together with the items it gave as nested
 * BuyponitAssets. It can be built whole or default-constructed and filled member by member.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"
#include "platform/buypoints/BuyponitAssets.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// receive_day_award (29): a diary task reward taken.
class BuyPointMagicBookTask : public BuyPointRecord
{
public:
    std::string single_task_id;
    std::string single_task_name;
    std::int32_t single_task_day = 0;
    std::int32_t task_all_amount = 0;
    std::vector<BuyponitAssets> single_asset_get;

    // Leaves the texts and the list empty; the numbers are zero through their member initialisers,
    // so no field is indeterminate.
    BuyPointMagicBookTask() = default;
    BuyPointMagicBookTask(std::string singleTaskId, std::string singleTaskName, std::int32_t singleTaskDay,
                          std::int32_t taskAllAmount, std::vector<BuyponitAssets> singleAssetGet)
        : single_task_id(std::move(singleTaskId)), single_task_name(std::move(singleTaskName)),
          single_task_day(singleTaskDay), task_all_amount(taskAllAmount),
          single_asset_get(std::move(singleAssetGet))
    {
    }

    RECORD_FIELDS(BuyPointMagicBookTask, single_task_id, single_task_name, single_task_day, task_all_amount,
                  single_asset_get)
};
