#pragma once

#include "ui/panels/CenterScaleOpenPanel.h"

// A pop-up without battle entities.
class UIBaseNoModelPanel : public CenterScaleOpenPanel
{
public:
    explicit UIBaseNoModelPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}
};
