/*
 * Shows the reward of a won dungeon level and leads the player back to the entry panel. Init
 * checks the services and wires the button, and Open stores the parameter and fills the view. The
 * confirm then runs a chain of callbacks: fly the icons, close, open the entry panel, and from
 * that panel's open callback consider the monthly card. The stored parameter marks a reward not
 * yet confirmed, and the confirm does nothing without it.
 */
#include "battle/dungeonpanels/ChapterResultPanel.h"

#include "battle/dungeonpanels/ChapterInfoPanel.h"
#include "battle/dungeonpanels/ChapterInfoPanelParam.h"
#include "battle/dungeonpanels/ChapterResultPanelParam.h"
#include "battle/dungeonpanels/ChapterResultPanelView.h"
#include "core/GameEnum.h"
#include "core/GameMath.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/RewardTable.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/buttons/UIButton.h"

using LumoFrameWork::EventManager;

void ChapterResultPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    // The player record sits below the platform's panel hook: taken here, so the panel works
    // without that hook too.
    if (injector.GetContext().Contains(typeid(UserMgr))) injector.Member(_userMgr);
    injector.Member(_tableManager);
}

ChapterResultPanelView* ChapterResultPanel::TypedView() const
{
    // The cast is made on each call instead of being kept, so callers have to test the result for
    // null each time.
    return dynamic_cast<ChapterResultPanelView*>(LiveView());
}

void ChapterResultPanel::Init()
{
    CenterScaleOpenPanel::Init();
    ChapterResultPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("ChapterResultPanel: its view is not a ChapterResultPanelView");
        return;
    }
    // Without the tables there is no reward to show, without the player no reward kind to fly
    // nor dungeon to go back to: the panel stays unwired and shows nothing.
    m_Started = Injection::HasRequiredServices("ChapterResultPanel",
                                               {{"TableManager", _tableManager}, {"UserMgr", _userMgr}});
    if (!m_Started) return;
    if (view->SubmitBtn != nullptr)
        m_Connections.push_back(
            view->SubmitBtn->OnClickNotify.Connect([this](UIButton*) { OnSubmitBtnClick(); }));
}

void ChapterResultPanel::Open(Param param, engine::Action<> callBack)
{
    // The base opens the panel first, whatever the parameter is; a parameter of another type or a
    // failed Init leaves it open but unfilled. The pointer is passed as a copy because it is still
    // needed for the cast below.
    CenterScaleOpenPanel::Open(param, std::move(callBack));
    auto typed = std::dynamic_pointer_cast<ChapterResultPanelParam>(param);
    if (!typed || !m_Started) return;
    // Stored before the reward row is looked up, so the confirm still closes the panel when that
    // row is not found.
    _panelParam = typed;
    const RewardTable* reward = _tableManager->GetTableById<RewardTable>(typed->RewardId);
    if (reward == nullptr)
    {
        engine::Log::Failure("reward " + std::to_string(typed->RewardId) +
                             " (RewardTable) not found; nothing shown");
        return;
    }
    const ArtResourceTable* art = _tableManager->GetTableById<ArtResourceTable>(reward->ItemId);
    // No art row gives icon 0; the amount is written all the same.
    const std::int32_t icon = art != nullptr ? art->IconId : 0;
    if (ChapterResultPanelView* view = TypedView())
        view->SetData(view->GetSprite(icon, GameEnum::AtlasType::Icon),
                      GameMath::GetDoubleString(typed->RewardCount, true));
}

void ChapterResultPanel::OnSubmitBtnClick()
{
    // The parameter is stored only after Init found the player, so this test also covers the uses
    // of _userMgr below.
    if (!_panelParam) return;
    // The reward is already in the player record: the confirm only shows it arriving.
    ChapterResultPanelView* view = TypedView();
    // The icons start from where the reward icon stands on screen, read while the panel is still
    // open, or from the origin when there is no such icon.
    const engine::Vector3 at = view != nullptr && view->rewardIcon != nullptr
                                   ? view->rewardIcon->GetTransform()->Position()
                                   : engine::Vector3::Zero();
    // Only gems and coins have icons to fly; with another reward type the panel just closes.
    // FlyCount is a number of icons, not the amount won.
    const std::int32_t type = _userMgr->GetRewardType(_panelParam->RewardId);
    if (type == static_cast<std::int32_t>(GameEnum::RewardType::Gems))
        EventManager::AddGemsEvent.BroadCastEvent(FlyCount, at, true);
    else if (type == static_cast<std::int32_t>(GameEnum::RewardType::Coin))
        EventManager::AddCoinsEvent.BroadCastEvent(FlyCount, at, true);
    // Dropped before the close starts, so a second click during it neither flies the icons again
    // nor closes twice.
    _panelParam.reset();
    Close(engine::Action<>([this] { OnClosed(); }));
}

void ChapterResultPanel::OnClosed()
{
    if (uiMgr == nullptr) return;
    // The offer waits for the entry panel's open callback, so that the card opens over that panel
    // and not beneath it.
    uiMgr->OpenPanel<ChapterInfoPanel>(std::make_shared<ChapterInfoPanelParam>(_userMgr->CurChapterInfo()),
                                       engine::Action<>([this] { OfferMonthlyCard(); }));
}

void ChapterResultPanel::OfferMonthlyCard()
{
    // The count has to be exactly 2: at 1 or 3 nothing is offered.
    if (uiMgr == nullptr || _userMgr->TodayCointChapterCount() != MonthlyOfferCount) return;
    if (giftGate == nullptr)
    {
        engine::Log::Failure("no gift gate; the monthly card is not offered");
        return;
    }
    // With a card already in effect the count is left as it is, since no offer was made.
    if (giftGate->MonthlyIsEffecting()) return;
    // Moving the count from 2 to 99 is what prevents a repeat: the next pass compares 99 with 2
    // and returns.
    _userMgr->SetTodayCointChapterCount(MonthlyOfferMade);
    // The card's screen lives with the live operations, above this library.
    uiMgr->OpenPanelByName(MonthlyPanelName, std::make_shared<PanelParamBase>());
}

void ChapterResultPanel::Dispose()
{
    m_Connections.clear();
    CenterScaleOpenPanel::Dispose();
    m_Started = false;
}
