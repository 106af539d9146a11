#pragma once

#include "ui/panels/PanelParamBase.h"

// Opens the research screen; carries nothing.
class ResearchPanelParam : public PanelParamBase
{
};
