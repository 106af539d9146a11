#pragma once

#include "ui/panels/PanelParamBase.h"

#include <cstdint>

class RelicInfoPanelParam : public PanelParamBase
{
public:
    // Index of the race group in UserMgr::AllRelicInfos (the group's Id).
    std::int32_t SlotId = 0;
};
