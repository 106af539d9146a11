/*
 * Joins a task's id and type, both kept as text, with the items it gave as nested BuyponitAssets.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"
#include "platform/buypoints/BuyponitAssets.h"

#include <string>
#include <utility>
#include <vector>

// task_finish (32): a main or daily task reward taken.
class BuyPointTaskFinish : public BuyPointRecord
{
public:
    std::string task_id;
    std::string task_type;
    std::vector<BuyponitAssets> asset_get;

    // The three arguments are moved into the members, so a vector handed over with std::move isn't
    // copied.
    BuyPointTaskFinish(std::string taskId, std::string taskType, std::vector<BuyponitAssets> assetGet)
        : task_id(std::move(taskId)), task_type(std::move(taskType)), asset_get(std::move(assetGet))
    {
    }

    RECORD_FIELDS(BuyPointTaskFinish, task_id, task_type, asset_get)
};
