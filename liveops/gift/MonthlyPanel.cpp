/*
 * Draws the monthly card's state and turns the take and buy buttons into calls on the gift
 * manager. Init wires the handlers and sets m_Started, which Open, Refresh and both click handlers
 * check before relying on giftMgr, so InjectMembers has to run before Init. The click handlers
 * redraw nothing themselves: a purchase, a payout or a new day comes back as OnMonthlyChangeEvent,
 * and Refresh then draws the whole screen from the manager's current state.
 */
#include "liveops/gift/MonthlyPanel.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/helpers/ToolsTime.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "liveops/gift/GiftItemInfo.h"
#include "liveops/gift/GiftMgr.h"
#include "liveops/gift/MonthlyPanelView.h"
#include "player/RewardInfo.h"
#include "tables/rows/GiftTable.h"
#include "tables/rows/RewardTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void MonthlyPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    injector.Member(giftMgr);
}

MonthlyPanelView* MonthlyPanel::TypedView() const
{
    // Looked up afresh on each call, so the panel keeps no view pointer that could go stale; null
    // when the live view is of another type.
    return dynamic_cast<MonthlyPanelView*>(LiveView());
}

void MonthlyPanel::Init()
{
    CenterScaleOpenPanel::Init();
    MonthlyPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("MonthlyPanel.Init: its view is not a MonthlyPanelView");
        return;
    }
    // Another Init replaces every handler of the one before.
    m_Connections.clear();
    // The old handlers are gone by now, so a failed check leaves no button wired, not even from an
    // earlier Init.
    m_Started = Injection::HasRequiredServices("MonthlyPanel", {{"GiftMgr", giftMgr}});
    if (!m_Started) return;
    // Closing never depends on the card: a screen without pack 101 still closes.
    if (view->CloseBtn != nullptr)
        m_Connections.push_back(view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); }));
    if (view->TodayTakeBtn != nullptr)
        m_Connections.push_back(
            view->TodayTakeBtn->OnClickNotify.Connect([this](UIButton*) { OnTakeBtnClick(); }));
    if (view->BuyBtn != nullptr)
        m_Connections.push_back(view->BuyBtn->OnClickNotify.Connect([this](UIButton*) { OnBuyBtnClick(); }));
    // A missing card is logged but does not stop Init: Refresh has its own branch for it and hides
    // both card buttons.
    if (giftMgr->MonthGiftItemInfo == nullptr)
        engine::Log::Error("MonthlyPanel.Init: GiftTable has no monthly card " +
                           std::to_string(GiftMgr::mothlyId) + "; the screen shows no card");
    m_Connections.push_back(giftMgr->OnMonthlyChangeEvent.Connect([this] { Refresh(); }));
    // The event only reports later changes, so the first state is drawn here.
    Refresh();
}

void MonthlyPanel::Open(Param param, engine::Action<> callBack)
{
    // Both arguments are moved into the base call and must not be used after it.
    CenterScaleOpenPanel::Open(std::move(param), std::move(callBack));
    // Not started: Init has said why; the screen goes again.
    if (!m_Started) Close(nullptr);
}

// Can be called any number of times, since it reads everything from the manager and keeps nothing
// between calls. With a card configured, one of three states shows: the buy button, the take
// button, or the mark that today's payout was taken.
void MonthlyPanel::Refresh()
{
    MonthlyPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    const GiftItemInfo* card = giftMgr->MonthGiftItemInfo;
    const bool effecting = giftMgr->MonthlyIsEffecting();
    const bool taked = giftMgr->MonthTodayTaked();
    if (card == nullptr || card->Table == nullptr)
    {
        // No card to sell or take: only the close button stays.
        for (UIButton* button : {view->BuyBtn, view->TodayTakeBtn})
            if (button != nullptr) button->GetGameObject()->SetActive(false);
        if (view->TodayTaked != nullptr) view->TodayTaked->SetActive(false);
        if (view->itemPool != nullptr) view->itemPool->ResetPool();
        return;
    }
    if (view->itemPool != nullptr)
    {
        // Exactly one cell per reward line, however often the screen is drawn again.
        view->itemPool->ResetPool();
        // Taken by reference because each cell is handed the address of its line below; a local
        // copy would leave those pointers dangling when this block ends.
        auto& lines = giftMgr->MonthGiftItemInfo->RewardInfos;
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            RewardItem* cell = view->itemPool->GetUsefulItem(static_cast<int>(i));
            if (cell == nullptr) continue;
            RewardInfo& line = lines[i];
            const std::string des = line.Table != nullptr
                                        ? LocalizationExtensions::GetLocalizedString(line.Table->Description)
                                        : std::string();
            cell->SetData(view->GetSprite(line.QualityIcon, GameEnum::AtlasType::Icon),
                          view->GetSprite(line.Icon, GameEnum::AtlasType::Icon), line.QualityType,
                          line.RewardType, line.Count, true, des);
            cell->SetData(&line);
        }
    }
    // A running card with today's payout open gives effecting true and taked false: buy hidden,
    // take shown, mark hidden. Both lines below also test effecting, so a taked flag left over
    // from a card that has ended shows nothing.
    if (view->BuyBtn != nullptr) view->BuyBtn->GetGameObject()->SetActive(!effecting);
    if (view->TodayTakeBtn != nullptr) view->TodayTakeBtn->GetGameObject()->SetActive(effecting && !taked);
    if (view->TodayTaked != nullptr) view->TodayTaked->SetActive(effecting && taked);
    if (view->TitleTxt != nullptr)
        view->TitleTxt->SetText(LocalizationExtensions::GetLocalizedString(card->Table->Name));
    if (view->BuyTxt != nullptr) view->BuyTxt->SetText(GameHelper::GetRmbTxt(card->Table->MoneyCost));
    if (view->RemainTimeTxt != nullptr)
    {
        // Zero hides the line altogether, so its label never stands there without a time.
        const std::int32_t remain = giftMgr->MonthlyRemainTime();
        view->RemainTimeTxt->GetGameObject()->SetActive(remain != 0);
        if (remain != 0)
            view->RemainTimeTxt->SetText(LocalizationExtensions::GetLocalizedString(RemainTextId) +
                                         Tools::GetTimeDay(remain));
    }
}

void MonthlyPanel::OnTakeBtnClick()
{
    if (!m_Started) return;
    // The button shows only while a payout is open, but that can change between the last drawing
    // and the click, so it is checked again. TakeTodayMonthGift goes by the local date and can
    // still refuse after this; the player then gets the same tip.
    if (giftMgr->MonthGiftItemInfo == nullptr || !giftMgr->MonthlyIsEffecting() || giftMgr->MonthTodayTaked())
    {
        LumoFrameWork::EventManager::TipEvent.BroadCastEvent(
            LocalizationExtensions::GetLocalizedString(CannotTakeTip));
        return;
    }
    // Credited and saved now; the manager's reward screen only shows it.
    if (!giftMgr->TakeTodayMonthGift())
        LumoFrameWork::EventManager::TipEvent.BroadCastEvent(
            LocalizationExtensions::GetLocalizedString(CannotTakeTip));
}

void MonthlyPanel::OnBuyBtnClick()
{
    if (!m_Started || giftMgr->MonthGiftItemInfo == nullptr) return;
    // Goes by id through the base panel's gift gate, the same path as any other pack.
    PayGift(giftMgr->MonthGiftItemInfo->Id());
}

void MonthlyPanel::Dispose()
{
    // The handlers capture this panel, so they go before the base class takes the screen apart;
    // m_Started then turns away any later call.
    m_Connections.clear();
    m_Started = false;
    CenterScaleOpenPanel::Dispose();
}
