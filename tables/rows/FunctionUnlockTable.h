#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// One row per feature that unlocks during play.
class FunctionUnlockTable : public BaseTable
{
public:
    std::string HFDescription;
    // text id of the unlock hint
    std::int32_t Description = 0;
    // task type whose events can unlock the feature
    std::int32_t UnlockConditionType = 0;
    // the value that such an event must carry (a level id, a main-task id …)
    std::int32_t UnlockConditionId = 0;
    // Id of the row that must be unlocked first; −1 for none
    std::int32_t BigType = 0;

    GAME_TABLE_COLUMNS(FunctionUnlockTable, HFDescription, Description, UnlockConditionType,
                       UnlockConditionId, BigType)
};

GAME_TABLE_CONTAINER(FunctionUnlock)
