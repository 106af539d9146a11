#pragma once

#include "ui/panels/PanelParamBase.h"

// Opens the extra idle-reward screen; carries nothing.
class ExtraPanelParam : public PanelParamBase
{
};
