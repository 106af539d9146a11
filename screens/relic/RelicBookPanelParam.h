/*
 * Adds no data of its own to the base panel parameter.
 */
#pragma once

#include "ui/panels/PanelParamBase.h"

class RelicBookPanelParam : public PanelParamBase
{
};
