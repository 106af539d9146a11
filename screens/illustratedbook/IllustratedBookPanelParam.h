#pragma once

#include "ui/panels/PanelParamBase.h"

// Opens the illustrated book; carries nothing.
class IllustratedBookPanelParam : public PanelParamBase
{
};
