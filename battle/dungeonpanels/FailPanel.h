#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <vector>

class FailPanelView;

// The failure panel of a lost main-line fight or dungeon run: close, or go to the hub's first
// page to grow stronger.
class FailPanel : public CenterScaleOpenPanel
{
public:
    explicit FailPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InitFinish() override;
    void Dispose() override;

    FailPanelView* _view = nullptr;

private:
    // The buttons' handlers, made by InitFinish; Dispose clears them in one call.
    std::vector<engine::Connection> m_Connections;
};
