#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <vector>

class GiftMgr;
class MonthlyPanelView;

// The monthly-card screen over pack 101: buy the card, take today's payout, the rewards, the
// price and the days left. GiftMgr credits and saves the purchase (once per transaction) and
// each day's payout at the take; the screen only shows. It follows the card for its whole life
// (panels are cached) and lets go at disposal.
class MonthlyPanel : public CenterScaleOpenPanel
{
public:
    // Tip: no card in effect, or today's payout taken.
    static constexpr std::int32_t CannotTakeTip = 11067;
    // Text before the days left.
    static constexpr std::int32_t RemainTextId = 11083;

    explicit MonthlyPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void Dispose() override;

    MonthlyPanelView* TypedView() const;
    void Refresh();
    void OnTakeBtnClick();
    void OnBuyBtnClick();

    // Required: without it Init logs the miss, nothing is wired and each open closes the screen
    // again.
    GiftMgr* giftMgr = nullptr;

private:
    // Set by Init once the view and the gift manager are there.
    bool m_Started = false;
    // Every handler of the panel's life, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
