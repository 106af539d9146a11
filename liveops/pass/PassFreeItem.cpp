/*
 * Fills one free-track reward cell: Awake finds the parts by object name, and the other methods
 * push lock state, bar fill, picture and text into them. A part that is not found stays null and
 * is skipped. A press goes out through OnClick with the cell itself, and nothing here pays a
 * reward.
 */
#include "liveops/pass/PassFreeItem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

void PassFreeItem::Register()
{
    engine::ComponentRegistry::Register<PassFreeItem>("PassFreeItem");
}

void PassFreeItem::Awake()
{
    engine::GameObject* self = GetGameObject();
    takeButton = self->GetComponent<UIButton>();
    if (engine::GameObject* part = self->Find("ICON")) icon = part->GetComponent<engine::Image>();
    if (engine::GameObject* part = self->Find("NUM")) numText = part->GetComponent<MyText>();
    mask1 = self->Find("MASK1");
    mask2 = self->Find("MASK2");
    tokenImage = self->Find("TokenIcon");
    lightBig = self->Find("lightsbig");
    if (engine::GameObject* part = self->Find("hongdian")) hongdian = part->GetComponent<RedPointItem>();
    // The search starts at the parent because the bar is no child of the cell; a cell without a
    // parent has no bar.
    if (engine::Transform* row = GetTransform()->Parent())
        if (engine::GameObject* bar = row->GetGameObject()->Find("Slider"))
            process = bar->GetComponent<ChildImage>();
    if (takeButton != nullptr)
    {
        // Unlock leaves the button alone, so a locked cell still reports its clicks.
        takeButton->SetInteractable(true);
        m_Click = takeButton->OnClickNotify.Connect([this](UIButton*) { OnClick.Invoke(this); });
    }
}

void PassFreeItem::Unlock(bool isLock, bool isTaken)
{
    if (mask1 != nullptr) mask1->SetActive(isLock);
    if (tokenImage != nullptr) tokenImage->SetActive(isTaken);
    if (lightBig != nullptr) lightBig->SetActive(!isLock);
}

void PassFreeItem::SetSlider(float exp)
{
    // With FullExp at 20, an exp of 10 gives a fill of 0.5.
    if (process != nullptr) process->SetfillAmount(exp / FullExp);
}

void PassFreeItem::SetData(std::shared_ptr<engine::Sprite> sprite, const std::string& text)
{
    if (icon != nullptr && sprite) icon->SetSprite(std::move(sprite));
    if (numText != nullptr) numText->SetText(text);
}
