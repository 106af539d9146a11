/*
 * Connects the probability screen to the draw manager, which holds the previewed level and its
 * chances. The previous and next buttons only ask the manager to step; the redraw comes through
 * OnProbablyViewChangeEvent, which runs RefreshProbably. The panel keeps no copy of the level, so
 * each redraw reads the manager's current values.
 */
#include "liveops/lottery/ShopProbabilityPanel.h"

#include "core/injection/Injector.h"
#include "engine/core/Log.h"
#include "liveops/lottery/LotteryMgr.h"
#include "liveops/lottery/ShopProbabilityPanelView.h"
#include "ui/widgets/buttons/UIButton.h"

void ShopProbabilityPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    injector.Member(lotteryMgr);
}

ShopProbabilityPanelView* ShopProbabilityPanel::TypedView() const
{
    return dynamic_cast<ShopProbabilityPanelView*>(LiveView());
}

void ShopProbabilityPanel::InitFinish()
{
    CenterScaleOpenPanel::InitFinish();
    ShopProbabilityPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("ShopProbabilityPanel.InitFinish: its view is not a ShopProbabilityPanelView");
        return;
    }
    // A button missing from the template is skipped without stopping the rest of the setup.
    if (view->CloseBtn != nullptr)
        m_Close = view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { OnCloseBtnClick(); });
    if (view->PreLvBtn != nullptr)
        m_Pre = view->PreLvBtn->OnClickNotify.Connect([this](UIButton*) { OnPreLvBtnClick(); });
    if (view->NextLvBtn != nullptr)
        m_Next = view->NextLvBtn->OnClickNotify.Connect([this](UIButton*) { OnNextLvBtnClick(); });
    if (lotteryMgr != nullptr)
        m_ViewChange = lotteryMgr->OnProbablyViewChangeEvent.Connect([this] { RefreshProbably(); });
    else
        engine::Log::Error("ShopProbabilityPanel.InitFinish: no draw manager; the screen shows nothing");
    // The event only reports later changes, so the first content is drawn here. Without a manager
    // this call returns without drawing.
    RefreshProbably();
}

void ShopProbabilityPanel::RefreshProbably()
{
    ShopProbabilityPanelView* view = TypedView();
    if (view == nullptr || lotteryMgr == nullptr) return;
    view->Refresh(lotteryMgr->CurPreViewProbablyLv, lotteryMgr->CurPreViewProbablyLvIsMax,
                  lotteryMgr->ProbablyPercents);
}

void ShopProbabilityPanel::OnPreLvBtnClick()
{
    if (lotteryMgr != nullptr) lotteryMgr->PreProbably();
}

void ShopProbabilityPanel::OnNextLvBtnClick()
{
    // No redraw is requested here, so a change that did not raise the manager's event would not
    // show.
    if (lotteryMgr != nullptr) lotteryMgr->NextProbably();
}

void ShopProbabilityPanel::OnCloseBtnClick()
{
    Close(nullptr);
}

void ShopProbabilityPanel::Dispose()
{
    m_Close.Disconnect();
    m_Pre.Disconnect();
    m_Next.Disconnect();
    // The manager is not owned by this panel, and its event would otherwise still call a handler
    // that captures this. It is disconnected before the pointer is cleared.
    m_ViewChange.Disconnect();
    CenterScaleOpenPanel::Dispose();
    lotteryMgr = nullptr;
}
