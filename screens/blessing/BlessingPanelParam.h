#pragma once

#include "ui/panels/PanelParamBase.h"

// Opens the blessing screen; carries nothing.
class BlessingPanelParam : public PanelParamBase
{
};
