#pragma once

#include "ui/panels/PanelParamBase.h"

// Opens the idle-reward screen; carries nothing.
class PlacementPanelParam : public PanelParamBase
{
};
