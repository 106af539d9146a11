#pragma once

#include "ui/panels/PanelParamBase.h"

// Opens the monthly-card screen; carries nothing.
class MonthlyPanelParam : public PanelParamBase
{
};
