#pragma once

#include "ui/panels/PanelParamBase.h"

// Opens the failure panel; carries nothing.
class FailPanelParam : public PanelParamBase
{
};
