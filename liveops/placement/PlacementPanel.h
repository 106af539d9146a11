#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <vector>

class PlacementMgr;
class PlacementPanelView;

// The idle-reward screen: the minutes counted, the coins, the rate and the items, the collect
// button and the way to the extra reward. It follows PlacementMgr for its whole life (panels are
// cached, so a hidden screen keeps itself up to date).
class PlacementPanel : public CenterScaleOpenPanel
{
public:
    explicit PlacementPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void OpenFinish(Param param) override;
    void Dispose() override;

    PlacementPanelView* TypedView() const;
    void Refresh();
    // Collects (credited and saved by the manager), flies the coins from the reward icon, closes.
    void OnPlacementBtnClick();
    void OnExtraBtnClick();

    // "{0}<color=#389344> {1} </color>{2}" with its texts.
    static std::string CollectText(std::int32_t minutes);
    // The rate as a big number, truncated below 1,000, followed by "/m".
    static std::string SpeedText(double speed);

    // Required: without it Init logs the miss, nothing is wired and each open closes the screen
    // again. The panel manager (uiMgr) is optional: without it the way to the extra reward is
    // closed, and a press says so.
    PlacementMgr* placementMgr = nullptr;

private:
    // Set by Init once the view and the idle-reward manager are there.
    bool m_Started = false;
    // Every handler of the panel's life, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
