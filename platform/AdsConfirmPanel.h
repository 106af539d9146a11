#pragma once

#include "engine/core/Action.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Math.h"
#include "player/RewardInfo.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <optional>

class AdsConfirmPanelView;

// A centred dialog that shows the reward an ad would give. It shows no ad itself: confirm
// hands the reward cell's position to the opener's ConfirmBtnEvent (which plays the ad), when
// a reward is held; confirm and close both close the dialog.
class AdsConfirmPanel : public CenterScaleOpenPanel
{
public:
    explicit AdsConfirmPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InitFinish() override;
    void Open(Param param, engine::Action<> callBack) override;

    AdsConfirmPanelView* _view = nullptr;
    std::optional<RewardInfo> rewardInfo;
    engine::Action<engine::Vector3> ConfirmBtnEvent;

private:
    void OnConfirm();
    void OnClose();

    engine::LifetimeGuard m_Lifetime;
};
