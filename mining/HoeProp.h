#pragma once

#include "mining/DiggerBasePropInfo.h"

// The hoe, reward id 1194.
class HoeProp : public DiggerBasePropInfo
{
public:
    static constexpr std::int32_t PropId = 1194;

    HoeProp(TableManager* tableManager, NetCubePropNetData* netData, LumoFrameWork::Timer* timer);

    // Sets the maximum without its bonus.
    void UpdateHoeCountLimit(double amount);
    void AddHoeCountLimit(double factor);
};
