#pragma once

#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <vector>

class ExtraPanelView;
class PlacementMgr;

// The extra idle-reward screen: the extra coins and items, paid after a rewarded ad. It follows
// PlacementMgr for its whole life (panels are cached).
class ExtraPanel : public CenterScaleOpenPanel
{
public:
    explicit ExtraPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void OpenFinish(Param param) override;
    void Dispose() override;

    ExtraPanelView* TypedView() const;
    void Refresh();
    // The ad; once watched the manager pays (credited and saved) and the coins fly. Closes in
    // either case.
    void OnAdBtnClick();

    // Required: without it Init logs the miss, nothing is wired and each open closes the screen
    // again.
    PlacementMgr* placementMgr = nullptr;

private:
    void OnAdResult(bool success);

    // Set by Init once the view and the idle-reward manager are there.
    bool m_Started = false;
    // Every handler of the panel's life, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    engine::LifetimeGuard m_Lifetime;
};
