#pragma once

#include "ui/panels/PanelParamBase.h"

// Opens the battle pass screen; carries nothing.
class PassPanelParam : public PanelParamBase
{
};
