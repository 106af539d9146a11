/*
 * Fills one gift card with a pack's texts, button state and reward cells, and reports a click on
 * either button with the pack's id. Awake finds the parts and prepares the cell pool; SetData may
 * then run again and again, for the same pack or another. Most parts are optional and are tested
 * for null before use, so a card lacking one still shows the rest.
 */
#include "liveops/gift/DailyOrWeekGiftItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "liveops/gift/GiftCardFill.h"
#include "player/RewardInfo.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RewardItem.h"

void DailyOrWeekGiftItem::Register()
{
    // Awake tests m_CellCopy, so this setting has to be applied before the card wakes; otherwise
    // the pool is never initialised.
    engine::ComponentRegistry::Register<DailyOrWeekGiftItem>(
        "DailyOrWeekGiftItem",
        [](DailyOrWeekGiftItem& item, const engine::TemplateSettings& s, engine::TemplateRefs&)
        { item.m_CellCopy = TemplateCopy::FromReference(s, "rewardItem"); });
}

void DailyOrWeekGiftItem::Awake()
{
    const engine::GameObject* self = GetGameObject();
    GameHelper::GetILRComponentAtPath<MyText>(GetTransform(), "TitleTxt", titleTxt);
    GameHelper::GetILRComponentAtPath<MyText>(GetTransform(), "BuyBtn/BuyTxt", buyTxt);
    GameHelper::GetILRComponentAtPath<UIButton>(GetTransform(), "BuyBtn", buyBtn);
    GameHelper::GetILRComponentAtPath<UIButton>(GetTransform(), "FreeBuyBtn", freeBuyBtn);
    noBuyMask = self->Find("NoBuyMask");
    rq = self->Find("RQ");
    if (engine::GameObject* content = self->Find("ViewContent")) viewContent = content->GetTransform();
    // The pattern stays hidden; the cells are its copies.
    if (engine::GameObject* pattern = self->Find("RewardItem")) pattern->SetActive(false);
    // Both buttons share one handler, since SetData shows just one of them at a time, depending on
    // isFree.
    if (buyBtn != nullptr)
        m_Clicks[0] = buyBtn->OnClickNotify.Connect([this](UIButton*) { OnBuyBtnClick(); });
    if (freeBuyBtn != nullptr)
        m_Clicks[1] = freeBuyBtn->OnClickNotify.Connect([this](UIButton*) { OnBuyBtnClick(); });
    if (m_CellCopy.IsSet() && viewContent != nullptr) rewardPool.Init(InitCellCount, m_CellCopy, viewContent);
}

void DailyOrWeekGiftItem::OnBuyBtnClick()
{
    if (giftId == -1) return;
    OnBtnClickEvent.Invoke(giftId);
}

void DailyOrWeekGiftItem::SetData(std::int32_t id, const std::string& title, const UIViewBase* view,
                                  std::vector<RewardInfo>& rewardInfos, const std::string& price, bool isFree,
                                  bool canBuy, engine::Action<std::int32_t> onGiftClickAction, bool isMark)
{
    // The new connection replaces the last one, so a card filled five times still reports a click
    // once. An empty action leaves the card without this listener.
    m_Action =
        onGiftClickAction ? OnBtnClickEvent.Connect(std::move(onGiftClickAction)) : engine::Connection();
    if (freeBuyBtn != nullptr) freeBuyBtn->GetGameObject()->SetActive(isFree);
    if (buyBtn != nullptr) buyBtn->GetGameObject()->SetActive(!isFree);
    if (noBuyMask != nullptr) noBuyMask->SetActive(!canBuy);
    giftId = id;
    if (titleTxt != nullptr) titleTxt->SetText(title);
    if (rq != nullptr) rq->SetActive(isMark);
    if (buyTxt != nullptr) buyTxt->SetText(price);
    // One cell per reward line on every fill: the cells in use are bound again in order, a
    // longer list takes more from the pool, a shorter one gives the rest back (a card that
    // shows another pack keeps no cell of the old one).
    while (rewadItems.size() > rewardInfos.size())
    {
        // Cells leave from the back: going from four rewards to two returns cells 3 and 2, while 0
        // and 1 stay in place and are bound again.
        rewardPool.SetUnUsefulItem(rewadItems.back());
        rewadItems.pop_back();
    }
    while (rewadItems.size() < rewardInfos.size())
    {
        RewardItem* cell = rewardPool.GetUsefulItem(-1);
        if (cell == nullptr) break;
        rewadItems.push_back(cell);
    }
    // The loop counts cells, not rewards, because the pool may have run out above. There are never
    // more cells than rewards here, so the index is valid for both lists.
    for (std::size_t i = 0; i < rewadItems.size(); ++i)
        if (rewadItems[i] != nullptr) GiftCardFill::Bind(*rewadItems[i], rewardInfos[i], view);
}

void DailyOrWeekGiftItem::Active(bool active)
{
    engine::GameObject* self = GetGameObject();
    if (self->ActiveSelf() != active) self->SetActive(active);
}
