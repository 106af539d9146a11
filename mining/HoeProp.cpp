/*
 * Ties the prop base to the hoe's PropId and edits the maximum in its net record, if there is one.
 */
#include "mining/HoeProp.h"

#include "mining/records/NetCubePropNetData.h"

HoeProp::HoeProp(TableManager* tableManager, NetCubePropNetData* netData, LumoFrameWork::Timer* timer)
    : DiggerBasePropInfo(tableManager, netData, timer, PropId)
{
}

void HoeProp::UpdateHoeCountLimit(double amount)
{
    if (netCubePropNetData != nullptr) netCubePropNetData->maxCount = amount;
}

void HoeProp::AddHoeCountLimit(double factor)
{
    // Added, not multiplied: a maximum of 20 and a factor of 5 give 25.
    if (netCubePropNetData != nullptr) netCubePropNetData->maxCount += factor;
}
