#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The steps of the tutorial guide, in groups.
class GuideTable : public BaseTable
{
public:
    // id of the step that follows; 0 for none
    std::int32_t NextGuideId = 0;
    // a key step of its group
    bool IsKey = false;
    // id of the step from which the group starts again
    std::int32_t KeyStartId = 0;
    // the group of the step
    std::int32_t GuideGroup = 0;
    // GuideCommandTable id of the step's command
    std::int32_t CommandId = 0;
    // on a group's first step: the FunctionUnlockTable id whose unlocking starts the group
    std::int32_t Conditions = 0;
    // the step's name, reported in a tracking point
    std::string HF;
    std::string HFDescription;
    // text id of the step's dialog text
    std::int32_t Description = 0;
    // shape of the highlight mask (GlobalEnum.GuideMaskShapeType)
    std::int32_t GuideMaskShapeType = 0;
    // what the step shows: mask, dialog or both (GlobalEnum.DecoratorType)
    std::int32_t DecoratorType = 0;
    // id of the group that must be finished before this one; −1 for none
    std::int32_t BigType = 0;

    GAME_TABLE_COLUMNS(GuideTable, NextGuideId, IsKey, KeyStartId, GuideGroup, CommandId, Conditions, HF,
                       HFDescription, Description, GuideMaskShapeType, DecoratorType, BigType)
};

GAME_TABLE_CONTAINER(Guide)
