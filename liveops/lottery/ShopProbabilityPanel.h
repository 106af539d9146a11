#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/CenterScaleOpenPanel.h"

class LotteryMgr;
class ShopProbabilityPanelView;

// The draw probability screen: the chance of each item quality at one luck level, stepped down
// and up. Its level and chances are the draw manager's preview (the equipment pool's column,
// whatever pool the shop shows), kept there for the run.
class ShopProbabilityPanel : public CenterScaleOpenPanel
{
public:
    explicit ShopProbabilityPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void InitFinish() override;
    void Dispose() override;

    ShopProbabilityPanelView* TypedView() const;
    void RefreshProbably();
    void OnPreLvBtnClick();
    void OnNextLvBtnClick();
    void OnCloseBtnClick();

    LotteryMgr* lotteryMgr = nullptr;

private:
    engine::Connection m_Close;
    engine::Connection m_Pre;
    engine::Connection m_Next;
    engine::Connection m_ViewChange;
};
