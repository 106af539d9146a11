#pragma once

#include "ui/panels/PanelParamBase.h"

// Opens the first-purchase screen; carries nothing.
class FirstChargePanelParam : public PanelParamBase
{
};
