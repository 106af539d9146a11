#pragma once

#include "engine/core/Connection.h"
#include "screens/relic/RelicBookRows.h"
#include "ui/panels/UIBasePanel.h"

class TableManager;
class TraitInfo;
class TraitsBookPanelView;

// The trait book: the chance of each grade, then every trait with its value at each grade. It
// shows configuration only and is built once, when the trait set first exists.
//
// The player (UserMgr) and the tables are required: without one Init logs the miss, nothing is
// wired and each open closes the screen again.
class TraitsBookPanel : public UIBasePanel
{
public:
    explicit TraitsBookPanel(Param param) : UIBasePanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void Dispose() override;

    TraitsBookPanelView* TypedView() const;

    TableManager* tableManager = nullptr;
    RelicTitleMap title2ItemModels;

private:
    // Builds the map once; nothing while the player has no trait set.
    void Build();
    // The grade art's icon id as text; empty (logged) without the art row.
    std::string GradeIconName(std::int32_t gradeResId, std::int32_t gradeId) const;

    // Set by Init once the player and the tables are there.
    bool m_Started = false;
    bool m_Built = false;
    engine::Connection m_Close;
};
