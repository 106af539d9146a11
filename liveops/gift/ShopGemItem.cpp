/*
 * Binds a shop cell's child widgets by path, fills them with texts handed in, and turns a press of
 * the cell's button into an event. Awake looks the widgets up and connects the button, SetData
 * stores the id that makes clicks count, and OnBtnClick passes that id on. A widget pointer may be
 * null, so each is tested before use.
 */
#include "liveops/gift/ShopGemItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void ShopGemItem::Register()
{
    engine::ComponentRegistry::Register<ShopGemItem>("ShopGemItem");
}

void ShopGemItem::Awake()
{
    btn = GetGameObject()->GetComponent<UIButton>();
    GameHelper::GetILRComponentAtPath<engine::Image>(GetTransform(), "Icon", icon);
    GameHelper::GetILRComponentAtPath<MyText>(GetTransform(), "TitleTxt", titleTxt);
    GameHelper::GetILRComponentAtPath<MyText>(GetTransform(), "RewardTxt", rewardTxt);
    GameHelper::GetILRComponentAtPath<MyText>(GetTransform(), "CostTxt", costTxt);
    GameHelper::GetILRComponentAtPath<MyText>(GetTransform(), "ExtraRewardTxt", extraRewardTxt);
    GameHelper::GetILRComponentAtPath<MyText>(GetTransform(), "Discount/DiscountTxt", discountTxt);
    // The handler captures this, so its connection is kept in a member of the same object.
    if (btn != nullptr) m_Click = btn->OnClickNotify.Connect([this](UIButton*) { OnBtnClick(); });
}

void ShopGemItem::OnBtnClick()
{
    if (rewardId == -1) return;
    // Without an icon the cell's own transform gives the position, so the click is still reported.
    const engine::Transform* at = icon != nullptr ? icon->GetTransform() : GetTransform();
    OnItemClickEvent.Invoke(at->Position(), rewardId);
}

void ShopGemItem::SetData(std::int32_t id, const std::string& title, const std::string& reward,
                          const std::string& cost, const std::string& extraReward,
                          const std::string& discount)
{
    rewardId = id;
    // The id is already stored here: without a title label no text is set, yet clicks work.
    if (titleTxt == nullptr) return;
    titleTxt->SetText(title);
    if (rewardTxt != nullptr) rewardTxt->SetText(reward);
    if (costTxt != nullptr) costTxt->SetText(cost);
    // The plus sign is added here, so the caller passes the bare amount: "50" is shown as "+50".
    if (extraRewardTxt != nullptr) extraRewardTxt->SetText("+" + extraReward);
    if (discountTxt != nullptr) discountTxt->SetText(discount);
}
