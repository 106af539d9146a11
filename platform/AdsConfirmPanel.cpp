#include "platform/AdsConfirmPanel.h"

#include "core/Tools.h"
#include "platform/AdsConfirmPanelParam.h"
#include "platform/AdsConfirmPanelView.h"
#include "engine/core/GameObject.h"
#include "ui/widgets/buttons/UIButton.h"

#include <utility>

void AdsConfirmPanel::InitFinish()
{
    CenterScaleOpenPanel::InitFinish();
    _view = dynamic_cast<AdsConfirmPanelView*>(LiveView());
    if (_view == nullptr) return;
    // Bound to the panel's lifetime: the panel is no engine object and may go before its view.
    if (_view->CloseBtn != nullptr)
        _view->CloseBtn->ClickListeners().AddListener(m_Lifetime.Bind(this, &AdsConfirmPanel::OnClose));
    if (_view->ConfirmBtn != nullptr)
        _view->ConfirmBtn->ClickListeners().AddListener(m_Lifetime.Bind(this, &AdsConfirmPanel::OnConfirm));
}

void AdsConfirmPanel::Open(Param param, engine::Action<> callBack)
{
    CenterScaleOpenPanel::Open(param, std::move(callBack));
    const auto* adsParam = dynamic_cast<const AdsConfirmPanelParam*>(param.get());
    rewardInfo.reset();
    if (adsParam != nullptr)
    {
        rewardInfo = adsParam->RewardInfo;
        ConfirmBtnEvent = adsParam->ConfirmBtnEvent;
    }
    if (_view == nullptr) return;
    // No reward, no cell: an empty one would show a blank icon (or the last dialog's reward).
    if (_view->rewardItem != nullptr) _view->rewardItem->SetActive(rewardInfo.has_value());
    if (rewardInfo) _view->SetData(*rewardInfo);
}

void AdsConfirmPanel::OnConfirm()
{
    if (rewardInfo && ConfirmBtnEvent && _view != nullptr) Tools::Notify(ConfirmBtnEvent, _view->FlyPos());
    Close({});
}

void AdsConfirmPanel::OnClose()
{
    Close({});
}
