/*
 * Adds no members of its own to PanelParamBase: a distinct type for this panel.
 */
#pragma once

#include "ui/panels/PanelParamBase.h"

class LanguagePanelParam : public PanelParamBase
{
};
