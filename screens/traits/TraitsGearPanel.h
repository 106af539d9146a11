#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/UIBasePanel.h"

class TraitsGearPanelView;

// The race-set bonuses of the player's traits, one row per race with the step reached; filled
// again on every open.
//
// The player (UserMgr) is required: without it Init logs the miss, nothing is wired and each open
// closes the screen again.
class TraitsGearPanel : public UIBasePanel
{
public:
    explicit TraitsGearPanel(Param param) : UIBasePanel(std::move(param)) {}

    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void Dispose() override;

    TraitsGearPanelView* TypedView() const;
    void ShowInfos();

private:
    // Set by Init once the player is there.
    bool m_Started = false;
    engine::Connection m_Close;
};
