/*
 * A panel parameter that adds nothing to PanelParamBase.
 */
#pragma once

#include "ui/panels/PanelParamBase.h"

class RewardPanelParam : public PanelParamBase
{
};
