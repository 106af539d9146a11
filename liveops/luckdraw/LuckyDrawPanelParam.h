#pragma once

#include "ui/panels/PanelParamBase.h"

// Opens the lucky-wheel screen; carries nothing.
class LuckyDrawPanelParam : public PanelParamBase
{
};
