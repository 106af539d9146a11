#pragma once

#include "ui/panels/PanelParamBase.h"

// Registers the hub screen; carries nothing. The battle stage's start makes one.
class MainPanelParam : public PanelParamBase
{
};
