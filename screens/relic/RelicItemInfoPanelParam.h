#pragma once

#include "ui/panels/PanelParamBase.h"

class RelicItemInfo;

class RelicItemInfoPanelParam : public PanelParamBase
{
public:
    // The relic just found; owned by the player manager's relic groups.
    RelicItemInfo* Info = nullptr;
};
