/*
 * A prop whose constructor takes everything but the id, which is fixed here.
 */
#pragma once

#include "mining/DiggerBasePropInfo.h"

// The drill, reward id 1196.
class DrillProp : public DiggerBasePropInfo
{
public:
    static constexpr std::int32_t PropId = 1196;

    DrillProp(TableManager* tableManager, NetCubePropNetData* netData, LumoFrameWork::Timer* timer);
};
