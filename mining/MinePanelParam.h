#pragma once

#include "ui/panels/PanelParamBase.h"

// The mining screen opens with no arguments; the hub makes a new one each time.
class MinePanelParam : public PanelParamBase
{
};
