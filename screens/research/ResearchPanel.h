#pragma once

#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <cstdint>
#include <vector>

class BuyPointMgr;
class ResearchMgr;
class ResearchPanelView;
class UnLockMgr;

// The research screen: the tree's nodes, the selected node's card, starting a research, and
// while one runs its countdown with the ad and gem speed-ups. It follows the research manager,
// the stone count and the pause-ignoring one-second tick for its whole life (panels are cached,
// so a hidden screen keeps itself up to date); Dispose releases all of them.
//
// The research manager, the player, the unlocks and the timer are required: without one Init logs
// the miss, nothing is wired and each open closes the screen again.
class ResearchPanel : public CenterScaleOpenPanel
{
public:
    // The strengthen red dot of the learn page lights from this many stones.
    static constexpr double RedPointStones = 5.0;
    static constexpr const char* RedPointKey = "Game.Mine.ResearchPage.Stength";
    static constexpr const char* AdPage = "研究院";
    static constexpr const char* AdTag = "研究院";

    explicit ResearchPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Dispose() override;
    void Init() override;
    // Scrolls the nodes to the top; a parameter that is not this screen's closes it again.
    void OpenFinish(Param param) override;

    ResearchPanelView* TypedView() const;
    void Refresh();
    // v: the player's stones.
    void RefreshResearch(double v);
    void OnResearchItemClick(std::int32_t id);
    void OnStrengthButtonClick();
    void OnAdsButtonClick();
    void OnGemsButtonClick();
    void OnCloseButtonClick();
    // The countdown, once a second, also while the game is paused.
    void TimeUpdate();

    ResearchMgr* researchMgr = nullptr;
    UnLockMgr* unLockMgr = nullptr;
    // Optional: the purchase report; without it a research is not reported.
    BuyPointMgr* buyPointMgr = nullptr;

private:
    void OnAdsResult(bool success);
    // Whether a running research can still be shortened: it runs, its node exists, time remains.
    bool CanSpeedUp() const;
    static void Tip(std::int32_t textId);

    // Set by Init once the view and the required services are there.
    bool m_Started = false;
    // Every handler of the panel's life, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    // The ad answers later; an answer after Dispose reaches nothing.
    engine::LifetimeGuard m_Lifetime;
};
