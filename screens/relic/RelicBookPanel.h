#pragma once

#include "engine/core/Connection.h"
#include "screens/relic/RelicBookRows.h"
#include "ui/panels/UIBasePanel.h"

#include <cstdint>
#include <vector>

class RelicBookPanelView;
class RelicInfo;

// The relic book: every relic of every race group, under titles that fold. It follows the relic
// changes for the life of the screen; each change rebuilds every title expanded.
//
// The player (UserMgr) is required: without it Init logs the miss, nothing is wired and each open
// closes the screen again.
class RelicBookPanel : public UIBasePanel
{
public:
    explicit RelicBookPanel(Param param) : UIBasePanel(std::move(param)) {}

    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void Dispose() override;

    RelicBookPanelView* TypedView() const;
    void RefreshRelicInfos();
    // Folds an expanded title, unfolds a folded one.
    void OnTitleClick(int id);

    RelicTitleMap title2ItemModels;

private:
    std::vector<std::shared_ptr<RelicGridAdapter::RelicItemModel>> ItemModels(const RelicInfo& group) const;
    void ShowModels();

    // Set by Init once the view and the player are there.
    bool m_Started = false;
    // Every handler of the panel's life, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
