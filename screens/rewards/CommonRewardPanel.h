#pragma once

#include "engine/core/Action.h"
#include "engine/core/Connection.h"
#include "player/RewardInfo.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace LumoFrameWork
{
class UIManager;
}

class CommonRewardPanelParam;
class CommonRewardPanelView;

// The general reward pop-up: lists rewards that are credited already and, when closed, flies
// coins and gems to the hub and runs the opener's close action after the scale-out.
//  - The screen keeps its own copy of the lines; the opener's list is never touched.
//  - Opened again while it shows, the new rewards and their close action wait their turn:
//    closing the shown ones runs their action and shows the next at once.
//  - Opened again while closing, the cut-short close still runs its action first.
class CommonRewardPanel : public CenterScaleOpenPanel
{
public:
    static constexpr std::int32_t audioId = 5403;
    static constexpr float AudioVolume = 0.5f;
    static constexpr int FlyCount = 10;

    explicit CommonRewardPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    // Opens the screen through uiMgr with a copy of rewardInfos and closeEvent; without a panel
    // manager: logged, and closeEvent runs at once (the rewards are credited already).
    static void Show(LumoFrameWork::UIManager* uiMgr, const std::vector<RewardInfo>& rewardInfos,
                     engine::Action<> closeEvent);

    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void OpenFinish(Param param) override;
    void Refresh(Param param) override;
    void Dispose() override;

    CommonRewardPanelView* TypedView() const;
    void OnCloseBtnClick();

    // The close action of the rewards shown.
    engine::Action<> CloseEvent;
    // The lines shown (the screen's own copy); none before the first show.
    std::optional<std::vector<RewardInfo>> infos;
    // Opens that came while the screen showed, in order.
    std::size_t QueuedCount() const { return m_Queue.size(); }

private:
    // Shows a parameter's lines and takes its close action; a parameter without lines shows
    // nothing and takes no action.
    void ShowParam(const CommonRewardPanelParam* param);
    void SendFlyIns();
    void RunPendingClose();

    std::deque<std::shared_ptr<CommonRewardPanelParam>> m_Queue;
    // The close action of a close under way, run when its scale-out ends (or when an open cuts
    // it short).
    engine::Action<> m_PendingClose;
    engine::Connection m_CloseClick;
};
