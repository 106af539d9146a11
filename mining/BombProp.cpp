/*
 * Hands the bomb's id to the shared tool constructor.
 */
#include "mining/BombProp.h"

BombProp::BombProp(TableManager* tableManager, NetCubePropNetData* netData, LumoFrameWork::Timer* timer)
    : DiggerBasePropInfo(tableManager, netData, timer, PropId)
{
}
