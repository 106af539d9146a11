/*
 * Shows one sign-in day and reports taps on it. Awake finds the parts and connects the button,
 * SetData stores the ids and fills the parts, and a tap sends those stored ids out through
 * OnSignClick. The cell decides nothing about signing: the caller passes in the state and listens
 * for the tap.
 */
#include "liveops/sign/SignItem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void SignItem::Register()
{
    engine::ComponentRegistry::Register<SignItem>("SignItem");
}

void SignItem::Awake()
{
    engine::GameObject* self = GetGameObject();
    btn = self->GetComponent<UIButton>();
    canSignObj = self->Find("CanSign");
    signedObj = self->Find("Signed");
    if (engine::GameObject* part = self->Find("TitleTxt")) titleTxt = part->GetComponent<MyText>();
    if (engine::GameObject* part = self->Find("Reward/RewardCountTxt"))
        rewardCountTxt = part->GetComponent<MyText>();
    if (engine::GameObject* part = self->Find("Reward/Icon")) icon = part->GetComponent<engine::Image>();
    if (engine::GameObject* part = self->Find("Reward")) reward = part->GetTransform();
    if (btn != nullptr)
        m_Click = btn->OnClickNotify.Connect(engine::Action<UIButton*>(this, &SignItem::OnBtnClick));
}

void SignItem::SetData(std::int32_t id, const std::string& title, bool canSign, bool isSigned,
                       std::int32_t rewardId, const std::string& rewardText,
                       std::shared_ptr<engine::Sprite> sprite)
{
    // The ids are kept for the later tap. SetData has to come after Awake, or the parts are still
    // null and nothing is drawn.
    m_Id = id;
    m_RewardId = rewardId;
    if (canSignObj != nullptr) canSignObj->SetActive(canSign);
    // The same flag drives the mark and the button, so a day that cannot be signed does not take
    // presses.
    if (btn != nullptr) btn->SetInteractable(canSign);
    if (signedObj != nullptr) signedObj->SetActive(isSigned);
    if (titleTxt != nullptr) titleTxt->SetText(title);
    if (rewardCountTxt != nullptr) rewardCountTxt->SetText(rewardText);
    // A null sprite leaves the icon's previous image in place.
    if (icon != nullptr && sprite) icon->SetSprite(std::move(sprite));
}

void SignItem::OnBtnClick(UIButton*)
{
    // Id 0 means SetData has not given the cell a day yet, so the tap is dropped.
    if (m_Id == 0) return;
    const engine::Vector3 position = icon != nullptr ? icon->GetTransform()->Position() : engine::Vector3{};
    OnSignClick.Invoke(position, m_Id, m_RewardId);
}
