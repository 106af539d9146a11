/*
 * Shows what the last draw gave and lets the player repeat it. Open and Refresh both end in
 * ShowDraws, which hands the manager's LotteryRewardInfos to the view. A repeat button runs
 * Lottery, where the manager pays and draws, after which the buy point is reported and the results
 * are shown again. Init connects the buttons, and Dispose disconnects them.
 */
#include "liveops/lottery/RewardPanel.h"

#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "engine/core/Log.h"
#include "liveops/lottery/LotteryItem.h"
#include "liveops/lottery/LotteryMgr.h"
#include "platform/BuyPointMgr.h"
#include "player/UserMgr.h"
#include "screens/rewards/RewardPanelView.h"
#include "startup/audio/AudioMgr.h"
#include "ui/widgets/buttons/UIButton.h"

#include <typeinfo>

void RewardPanel::InjectMembers(Injection::Injector& injector)
{
    UIBasePanel::InjectMembers(injector);
    injector.Member(_lotteryMgr);
    // Optional services are requested only when the context has them. Without BuyPointMgr the
    // pointer stays null and LotteryBuyPoint reports nothing, while draws still work.
    if (injector.GetContext().Contains(typeid(BuyPointMgr))) injector.Member(_buyPointMgr);
    if (injector.GetContext().Contains(typeid(UserMgr))) injector.Member(_userMgr);
}

// Null without a live view or when the view has another type, so callers test the result on each
// call.
RewardPanelView* RewardPanel::TypedView() const
{
    return dynamic_cast<RewardPanelView*>(LiveView());
}

void RewardPanel::Init()
{
    UIBasePanel::Init();
    RewardPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("RewardPanel: its view is not a RewardPanelView");
        return;
    }
    // A button missing from the template is skipped and the others still work. The handlers
    // capture this, so they must not outlive the panel.
    if (view->CloseBtn != nullptr)
        m_Clicks[0] = view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { OnCloseBtnClick(); });
    if (view->Generate11Btn != nullptr)
        m_Clicks[1] = view->Generate11Btn->OnClickNotify.Connect([this](UIButton*) { Lottery(SmallCount); });
    if (view->Generate35Btn != nullptr)
        m_Clicks[2] = view->Generate35Btn->OnClickNotify.Connect([this](UIButton*) { Lottery(LargeCount); });
}

void RewardPanel::Open(Param param, engine::Action<> callBack)
{
    UIBasePanel::Open(std::move(param), std::move(callBack));
    ShowDraws();
}

void RewardPanel::Refresh(Param param)
{
    UIBasePanel::Refresh(std::move(param));
    ShowDraws();
}

void RewardPanel::ShowDraws()
{
    RewardPanelView* view = TypedView();
    if (view != nullptr && _lotteryMgr != nullptr) view->ShowReward(_lotteryMgr->LotteryRewardInfos);
}

void RewardPanel::OnCloseBtnClick()
{
    if (RewardPanelView* view = TypedView(); view != nullptr) view->BackAllItem();
    Close(nullptr);
}

void RewardPanel::Lottery(std::int32_t count)
{
    if (audioMgr != nullptr) audioMgr->Play(audioId, false, AudioVolume, {}, true);
    if (_lotteryMgr == nullptr) return;
    // Read once, so the draw and its report name the same pool.
    const std::int32_t type = _lotteryMgr->CurLotteryType;
    const LotteryMgr::GemLotteryResult result = _lotteryMgr->LotteryByGems(type, count);
    if (result == LotteryMgr::GemLotteryResult::NoGems)
        LumoFrameWork::EventManager::TipEvent.BroadCastEvent(
            LocalizationExtensions::GetLocalizedString(NoGemsTip));
    // A refused draw is neither reported nor shown; of the refusals, only NoGems gives the player
    // a tip.
    if (result != LotteryMgr::GemLotteryResult::Drawn) return;
    LotteryBuyPoint(type, count);
    // The new results at once, also where no hub reopens the screen.
    ShowDraws();
}

void RewardPanel::LotteryBuyPoint(std::int32_t rewardType, std::int32_t count)
{
    if (_buyPointMgr == nullptr || _lotteryMgr == nullptr) return;
    GameEnum::RewardType kind = GameEnum::RewardType::None;
    switch (static_cast<LotteryMgr::LotteryType>(rewardType))
    {
    case LotteryMgr::LotteryType::Skill:
        kind = GameEnum::RewardType::Skill;
        break;
    case LotteryMgr::LotteryType::Partner:
        kind = GameEnum::RewardType::Partner;
        break;
    case LotteryMgr::LotteryType::Equipment:
        kind = GameEnum::RewardType::Equipment;
        break;
    // A pool outside these three has no reward kind, so nothing is reported for it.
    default:
        return;
    }
    // Looked up after the draw, so the level reported is the pool's level at that point, or 0 when
    // the pool has no item.
    const LotteryItem* item = _lotteryMgr->GetLotteryItem(rewardType);
    _buyPointMgr->GemDraw(kind, count, item != nullptr ? item->Lv() : 0);
}

void RewardPanel::Dispose()
{
    for (engine::Connection& click : m_Clicks)
        click.Disconnect();
    UIBasePanel::Dispose();
    _lotteryMgr = nullptr;
    _buyPointMgr = nullptr;
}
