#pragma once

#include "ui/panels/PanelParamBase.h"

// Opens the draw probability screen; carries nothing.
class ShopProbabilityPanelParam : public PanelParamBase
{
};
