#pragma once

#include "engine/core/Connection.h"
#include "screens/relic/RelicBookRows.h"
#include "ui/panels/UIBasePanel.h"

#include <cstdint>

class RelicBookPanelView;
class RelicInfo;

// The relic book: every relic of every race group, under titles that fold. It follows the relic
// changes for the life of the screen; each change rebuilds every title expanded.
class RelicBookPanel : public UIBasePanel
{
public:
    explicit RelicBookPanel(Param param) : UIBasePanel(std::move(param)) {}

    void Init() override;
    void Dispose() override;

    RelicBookPanelView* TypedView() const;
    void RefreshRelicInfos();
    // Folds an expanded title, unfolds a folded one.
    void OnTitleClick(int id);

    RelicTitleMap title2ItemModels;

private:
    std::vector<std::shared_ptr<RelicGridAdapter::RelicItemModel>> ItemModels(const RelicInfo& group) const;
    void ShowModels();

    engine::Connection m_RelicChange;
    engine::Connection m_TitleClick;
    engine::Connection m_Close;
};
