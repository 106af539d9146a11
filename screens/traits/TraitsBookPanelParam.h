/*
 * Parameter type for opening the trait book; adds nothing to its base.
 */
#pragma once

#include "ui/panels/PanelParamBase.h"

class TraitsBookPanelParam : public PanelParamBase
{
};
