#pragma once

#include "ui/panels/PanelParamBase.h"

// Opens the hero change screen; carries nothing.
class HeroChangePanelParam : public PanelParamBase
{
};
