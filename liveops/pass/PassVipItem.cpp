/*
 * Binds a paid reward cell to its child objects by name in Awake, then switches those parts on and
 * off to match the reward's state. A part that is not found stays null, and the later calls skip
 * it.
 */
#include "liveops/pass/PassVipItem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void PassVipItem::Register()
{
    engine::ComponentRegistry::Register<PassVipItem>("PassVipItem");
}

void PassVipItem::Awake()
{
    engine::GameObject* self = GetGameObject();
    takeButton = self->GetComponent<UIButton>();
    if (engine::GameObject* part = self->Find("ICON")) icon = part->GetComponent<engine::Image>();
    if (engine::GameObject* part = self->Find("NUM")) numText = part->GetComponent<MyText>();
    mask = self->Find("MASK");
    tokenImage = self->Find("TokenIcon");
    lightBig = self->Find("lightsbig");
    lockImg = self->Find("LockIcon");
    if (engine::GameObject* part = self->Find("hongdian")) hongdian = part->GetComponent<RedPointItem>();
    // The signal carries the cell itself, so one listener can serve many cells.
    if (takeButton != nullptr)
        m_Click = takeButton->OnClickNotify.Connect([this](UIButton*) { OnClick.Invoke(this); });
}

// The flags are independent: Unlock(false, true) hides the mask and shows both token and light.
void PassVipItem::Unlock(bool isLock, bool isTaken)
{
    if (mask != nullptr) mask->SetActive(isLock);
    if (tokenImage != nullptr) tokenImage->SetActive(isTaken);
    if (lightBig != nullptr) lightBig->SetActive(!isLock);
}

void PassVipItem::SetData(std::shared_ptr<engine::Sprite> sprite, const std::string& text,
                          std::int32_t vipState)
{
    // A null sprite keeps the icon already shown, whereas an empty text still replaces the number.
    if (icon != nullptr && sprite) icon->SetSprite(std::move(sprite));
    if (numText != nullptr) numText->SetText(text);
    // Only 1 hides the lock; 0 and -1 both show it.
    if (lockImg != nullptr) lockImg->SetActive(vipState != 1);
}
