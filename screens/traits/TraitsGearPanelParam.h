/*
 * Parameter type for opening the race-set screen; adds nothing to its base.
 */
#pragma once

#include "ui/panels/PanelParamBase.h"

class TraitsGearPanelParam : public PanelParamBase
{
};
