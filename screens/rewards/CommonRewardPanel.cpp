/*
 * Carries a reward list from Show, through a CommonRewardPanelParam, to the view, and holds the
 * opener's action until the player closes the screen. OpenFinish shows the lines, while Refresh
 * queues the opens that come later. A tap on close sends the fly-ins, then either shows the next
 * queued parameter in place or starts the scale-out. In the second case the action moves from
 * CloseEvent to m_PendingClose, from where RunPendingClose runs it.
 */
#include "screens/rewards/CommonRewardPanel.h"

#include "core/ActionExtentions.h"
#include "core/GameEnum.h"
#include "core/events/EventManager.h"
#include "engine/core/Log.h"
#include "screens/rewards/CommonRewardPanelParam.h"
#include "screens/rewards/CommonRewardPanelView.h"
#include "startup/audio/AudioMgr.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/buttons/UIButton.h"

#include <utility>

void CommonRewardPanel::Show(LumoFrameWork::UIManager* uiMgr, const std::vector<RewardInfo>& rewardInfos,
                             engine::Action<> closeEvent)
{
    if (uiMgr == nullptr)
    {
        engine::Log::Error("CommonRewardPanel.Show: no panel manager; " + std::to_string(rewardInfos.size()) +
                           " rewards are not shown");
        ActionExtentions::SafeInvoke(closeEvent);
        return;
    }
    auto param = std::make_shared<CommonRewardPanelParam>();
    // Even an empty list sets the optional, so ShowParam and Refresh treat it as lines given and
    // its close action is kept.
    param->RewardInfos = rewardInfos;
    param->CloseEvent = std::move(closeEvent);
    uiMgr->OpenPanel<CommonRewardPanel>(std::move(param));
}

CommonRewardPanelView* CommonRewardPanel::TypedView() const
{
    return dynamic_cast<CommonRewardPanelView*>(LiveView());
}

void CommonRewardPanel::Init()
{
    CenterScaleOpenPanel::Init();
    CommonRewardPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("CommonRewardPanel: its view is not a CommonRewardPanelView");
        return;
    }
    if (view->CloseBtn != nullptr)
        m_CloseClick = view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { OnCloseBtnClick(); });
}

void CommonRewardPanel::Open(Param param, engine::Action<> callBack)
{
    // Opened again during its scale-out: that close never calls back, its action runs now.
    RunPendingClose();
    CenterScaleOpenPanel::Open(std::move(param), std::move(callBack));
    // No old cells during the scale-in.
    if (CommonRewardPanelView* view = TypedView(); view != nullptr) view->BackAllItem();
}

void CommonRewardPanel::OpenFinish(Param param)
{
    CenterScaleOpenPanel::OpenFinish(param);
    // Cleared before ShowParam, which leaves both members alone when the parameter has no lines;
    // otherwise the last show's rewards would fly again and its action would run twice.
    infos.reset();
    CloseEvent = {};
    ShowParam(dynamic_cast<const CommonRewardPanelParam*>(param.get()));
}

void CommonRewardPanel::ShowParam(const CommonRewardPanelParam* param)
{
    if (param != nullptr && param->RewardInfos)
    {
        infos = *param->RewardInfos;
        if (CommonRewardPanelView* view = TypedView(); view != nullptr) view->ShowReward(*infos);
        CloseEvent = param->CloseEvent;
    }
    // Outside the check above, so the sound also plays for a screen without lines and for each
    // queued show.
    if (audioMgr != nullptr) audioMgr->Play(audioId, false, AudioVolume, {}, true);
}

void CommonRewardPanel::Refresh(Param param)
{
    // Another open while this one shows: its rewards wait, so neither they nor their action
    // are lost.
    auto next = std::dynamic_pointer_cast<CommonRewardPanelParam>(param);
    if (next == nullptr || !next->RewardInfos) return;
    m_Queue.push_back(std::move(next));
}

void CommonRewardPanel::SendFlyIns()
{
    if (!infos) return;
    const CommonRewardPanelView* view = TypedView();
    const engine::Vector3 from = view != nullptr ? view->FlyPos() : engine::Vector3{0.0f, 0.0f, 0.0f};
    bool coins = false;
    bool gems = false;
    for (const RewardInfo& info : *infos)
    {
        // One event per currency however many lines carry it: for coin, coin, gems the first line
        // sends the coins, the second nothing, the third the gems, and the loop ends.
        if (!coins && info.RewardType == GameEnum::RewardType::Coin)
        {
            coins = true;
            LumoFrameWork::EventManager::AddCoinsEvent.BroadCastEvent(FlyCount, from, true);
        }
        else if (!gems && info.RewardType == GameEnum::RewardType::Gems)
        {
            gems = true;
            LumoFrameWork::EventManager::AddGemsEvent.BroadCastEvent(FlyCount, from, true);
        }
        if (coins && gems) break;
    }
    // Emptied once sent, so the same lines cannot fly a second time.
    infos->clear();
}

void CommonRewardPanel::OnCloseBtnClick()
{
    // A second tap during the scale-out would find CloseEvent already empty and overwrite
    // m_PendingClose with it, losing the action.
    if (IsClosing()) return;
    SendFlyIns();
    engine::Action<> closeEvent = std::exchange(CloseEvent, {});
    if (!m_Queue.empty())
    {
        // The shown rewards are done with; the next open's take their place without a close.
        ActionExtentions::SafeInvoke(closeEvent);
        const std::shared_ptr<CommonRewardPanelParam> next = std::move(m_Queue.front());
        m_Queue.pop_front();
        // Keeps the panel's stored parameter in step with the rewards now on screen.
        m_ViewParam = next;
        ShowParam(next.get());
        return;
    }
    // Stored before Close is called, so the callback finds it however soon it comes.
    m_PendingClose = std::move(closeEvent);
    Close([this] { RunPendingClose(); });
}

void CommonRewardPanel::RunPendingClose()
{
    // Taken out before it runs, so an action that opens this screen again cannot set itself off
    // once more through Open.
    engine::Action<> pending = std::exchange(m_PendingClose, {});
    ActionExtentions::SafeInvoke(pending);
}

void CommonRewardPanel::Dispose()
{
    // Actions still waiting here, queued or pending, are released without being run.
    m_CloseClick.Disconnect();
    m_Queue.clear();
    m_PendingClose = {};
    CloseEvent = {};
    infos.reset();
    CenterScaleOpenPanel::Dispose();
}
