#pragma once

#include "ui/panels/PanelParamBase.h"

// Opens the sign-in screen; carries nothing.
class SignPanelParam : public PanelParamBase
{
};
