#pragma once

#include "engine/core/Connection.h"
#include "screens/relic/RelicBookRows.h"
#include "ui/panels/UIViewBase.h"

class UIButton;

// The trait book's template: the grade chances and every trait's value per grade, in the
// relic book's two-kind list, and the close button.
class TraitsBookPanelView : public UIViewBase
{
public:
    RelicGridAdapter::RelicGridAdapter* traitsAdapter = nullptr;
    UIButton* CloseBtn = nullptr;

    void Init() override;
    void OnDestroy() override;
    void RefreshViews(RelicTitleMap models);
    const RelicTitleMap& ShownModels() const { return m_Rows.Shown(); }

    static void Register();

private:
    void OnUpdateCellViewsHolder(const std::shared_ptr<RelicGridAdapter::RelicBaseModel>& model,
                                 RelicGridAdapter::BaseVH* holder);

    RelicBookRows m_Rows;
    engine::Connection m_RowUpdates;
};
