/*
 * Binds a card's child objects on waking, fills them from one pack and passes a buy click on as
 * the pack's id. The click travels from the button through OnBuyBtnClick to OnBtnClickEvent, where
 * SetData has connected the caller's action. SetData tests the parts Awake looked up, so a card
 * lacking one still fills the others.
 */
#include "liveops/gift/GiftItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/ToolsScene.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "liveops/gift/GiftCardFill.h"
#include "player/RewardInfo.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RewardItem.h"

void GiftItem::Register()
{
    engine::ComponentRegistry::Register<GiftItem>("GiftItem");
}

void GiftItem::Awake()
{
    const engine::GameObject* self = GetGameObject();
    // Each result is tested before it is stored, so a failed search keeps the reference the field
    // already had.
    if (engine::GameObject* found = self->Find("NoBuyMask")) noBuyMask = found;
    if (engine::GameObject* found = self->Find("UISpine")) uiSpine = found->GetTransform();
    if (engine::GameObject* found = self->Find("RQ")) rq = found;
    GameHelper::GetILRComponentAtPath<UIButton>(GetTransform(), "BuyBtn", buyBtn);
    GameHelper::GetILRComponentAtPath<MyText>(GetTransform(), "TitleTxt", titleTxt);
    GameHelper::GetILRComponentAtPath<MyText>(GetTransform(), "BuyBtn/BuyTxt", buyTxt);
    rewardItems = GameHelper::GetILRComponentsInChildren<RewardItem>(GetTransform(), false);
    if (buyBtn != nullptr) m_Click = buyBtn->OnClickNotify.Connect([this](UIButton*) { OnBuyBtnClick(); });
}

void GiftItem::OnBuyBtnClick()
{
    if (giftId == -1) return;
    OnBtnClickEvent.Invoke(giftId);
}

void GiftItem::SetData(std::int32_t id, const std::string& title, const UIViewBase* view,
                       std::vector<RewardInfo>& rewardInfos, const std::string& price, bool isFree,
                       bool canBuy, engine::Action<std::int32_t> onGiftClickAction, bool isMark)
{
    (void)isFree;
    // One action at a time: a card reused for another pack drops the old one.
    m_Action =
        onGiftClickAction ? OnBtnClickEvent.Connect(std::move(onGiftClickAction)) : engine::Connection();
    giftId = id;
    for (std::size_t i = 0; i < rewardItems.size(); ++i)
    {
        RewardItem* cell = rewardItems[i];
        if (cell == nullptr) continue;
        const bool used = i < rewardInfos.size();
        // A reused card may have shown a longer pack, so spare cells are switched off. With 4
        // cells and 2 rewards, cells 0 and 1 are bound and 2 and 3 hidden; with 5 rewards the
        // fifth has no cell and is not shown.
        cell->GetGameObject()->SetActive(used);
        if (used) GiftCardFill::Bind(*cell, rewardInfos[i], view);
    }
    if (titleTxt != nullptr) titleTxt->SetText(title);
    if (buyTxt != nullptr) buyTxt->SetText(price);
    if (noBuyMask != nullptr) noBuyMask->SetActive(!canBuy);
    if (rq != nullptr) rq->SetActive(isMark);
}

void GiftItem::SetUISpine(engine::GameObject* spine)
{
    // Without an anchor the preview is left as it was, neither activated nor moved.
    if (spine == nullptr || uiSpine == nullptr) return;
    spine->SetActive(true);
    Tools::SetParent(spine->GetTransform(), uiSpine);
}
