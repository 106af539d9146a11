#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "screens/relic/RelicBookRows.h"
#include "ui/panels/UIViewBase.h"

#include <vector>

class UIButton;

// The relic book's template: every relic under its race's folding title, and the close button.
class RelicBookPanelView : public UIViewBase
{
public:
    RelicGridAdapter::RelicGridAdapter* relicAdapter = nullptr;
    UIButton* CloseBtn = nullptr;
    // A tap on a title row: the title's id.
    engine::Signal<RelicBookPanelView, int> OnItemClickEvent;

    void Init() override;
    void OnDestroy() override;
    // Shows the map; the rows follow it once the list has started.
    void RefreshViews(RelicTitleMap models);
    const RelicTitleMap& ShownModels() const { return m_Rows.Shown(); }

    static void Register();

private:
    void OnUpdateCellViewsHolder(const std::shared_ptr<RelicGridAdapter::RelicBaseModel>& model,
                                 RelicGridAdapter::BaseVH* holder);

    RelicBookRows m_Rows;
    // The list's handlers, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
