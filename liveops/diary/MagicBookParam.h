#pragma once

#include "ui/panels/PanelParamBase.h"

// Opens the magic book screen; carries nothing.
class MagicBookParam : public PanelParamBase
{
};
