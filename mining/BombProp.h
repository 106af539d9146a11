/*
 * Sets the bomb apart from its base class by its id alone.
 */
#pragma once

#include "mining/DiggerBasePropInfo.h"

// The bomb, reward id 1197.
class BombProp : public DiggerBasePropInfo
{
public:
    static constexpr std::int32_t PropId = 1197;

    BombProp(TableManager* tableManager, NetCubePropNetData* netData, LumoFrameWork::Timer* timer);
};
