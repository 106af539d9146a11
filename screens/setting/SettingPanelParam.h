/*
 * An empty parameter type: the settings screen takes no open arguments of its own.
 */
#pragma once

#include "ui/panels/PanelParamBase.h"

class SettingPanelParam : public PanelParamBase
{
};
