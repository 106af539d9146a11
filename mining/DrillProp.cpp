/*
 * Ties the common prop base to the drill's own PropId.
 */
#include "mining/DrillProp.h"

DrillProp::DrillProp(TableManager* tableManager, NetCubePropNetData* netData, LumoFrameWork::Timer* timer)
    : DiggerBasePropInfo(tableManager, netData, timer, PropId)
{
}
