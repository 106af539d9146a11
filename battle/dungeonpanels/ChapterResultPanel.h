#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <memory>
#include <vector>

class ChapterResultPanelParam;
class ChapterResultPanelView;
class TableManager;

// The dungeon victory panel: shows the reward of the level just won. The stage granted and
// saved it when the level was won, so confirming or losing the panel changes no balance; the
// confirm flies the icons in and goes back to the dungeon's entry panel; after the day's second
// gold win the monthly card is offered over it.
class ChapterResultPanel : public CenterScaleOpenPanel
{
public:
    // Icons flown to the hub's balance on the confirm.
    static constexpr int FlyCount = 10;

    explicit ChapterResultPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void Dispose() override;

    ChapterResultPanelView* TypedView() const;
    void OnSubmitBtnClick();

    // Required with the player, checked once in Init. The panel manager (uiMgr) stays optional:
    // without it the confirm only closes the panel, with no way back to the entry panel.
    TableManager* _tableManager = nullptr;
    std::shared_ptr<ChapterResultPanelParam> _panelParam;

    // The monthly card's offer, once a day after the second gold win.
    static constexpr std::int32_t MonthlyOfferCount = 2;
    static constexpr std::int32_t MonthlyOfferMade = 99;
    static constexpr const char* MonthlyPanelName = "MonthlyPanel";

private:
    void OnClosed();
    void OfferMonthlyCard();

    // Set once Init found the tables and the player.
    bool m_Started = false;
    // The button's handler, made by Init; Dispose clears the set in one call.
    std::vector<engine::Connection> m_Connections;
};
