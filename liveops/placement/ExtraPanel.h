#pragma once

#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "ui/panels/CenterScaleOpenPanel.h"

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
    void OpenFinish(Param param) override;
    void Dispose() override;

    ExtraPanelView* TypedView() const;
    void Refresh();
    // The ad; once watched the manager pays (credited and saved) and the coins fly. Closes in
    // either case.
    void OnAdBtnClick();

    PlacementMgr* placementMgr = nullptr;

private:
    void OnAdResult(bool success);

    engine::Connection m_Change;
    engine::Connection m_CloseClick;
    engine::Connection m_AdClick;
    engine::LifetimeGuard m_Lifetime;
};
