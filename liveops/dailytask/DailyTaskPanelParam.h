#pragma once

#include "ui/panels/PanelParamBase.h"

// Opens the daily-task screen; carries nothing.
class DailyTaskPanelParam : public PanelParamBase
{
};
