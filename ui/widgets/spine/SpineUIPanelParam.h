/*
 * A parameter type of its own that adds nothing to its base.
 */
#pragma once

#include "ui/panels/PanelParamBase.h"

class SpineUIPanelParam : public PanelParamBase
{
};
