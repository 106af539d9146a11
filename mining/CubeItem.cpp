/*
 * Runs the widgets of one board cell: Awake looks the parts up by path and wires the pointer, and
 * the setters then show or hide single parts. State comes in through the setters and the public
 * flags, and goes out through two signals that carry cubeItemInfo. Until Awake has run, the part
 * pointers are null and the setters pass over them.
 */
#include "mining/CubeItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "core/view/GameHelperView.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Image.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/buttons/UIEvent.h"
#include "ui/widgets/image/ChildImage.h"

namespace
{

// Skips a null part, so the callers need no check of their own.
template <class T> void ShowPart(T* part, bool show)
{
    if (part != nullptr) GameHelper::Show(part->GetGameObject(), show);
}

} // namespace

void CubeItem::Register()
{
    engine::ComponentRegistry::Register<CubeItem>("CubeItem");
}

void CubeItem::Awake()
{
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Icon", icon);
    GameHelper::GetILRComponentAtPath(root, "Reward", rewardIcon);
    fgParent = root->Find("SliderBg");
    GameHelper::GetILRComponentAtPath(root, "SliderBg/Slider", fg);
    GameHelper::GetILRComponentAtPath(root, "HitEffect", hitEffect);
    GameHelper::GetILRComponentAtPath(root, "Selected", selected);
    GameHelper::GetILRComponentAtPath(root, "Forbidden", forbidden);
    GameHelper::GetILRComponentAtPath(root, "Black", blackImg);
    clickBtn = GetGameObject()->GetComponent<UIButton>();
    if (clickBtn != nullptr) m_Click = clickBtn->OnClickNotify.Connect([this](UIButton*) { OnClickBtn(); });
    // The relay lives on this object, so its handlers never outlive the cell.
    UIEvent::AddListener(GetGameObject(), engine::EventTriggerType::PointerEnter,
                         [this](engine::PointerEventData&) { OnPointerEnter(); });
    UIEvent::AddListener(GetGameObject(), engine::EventTriggerType::PointerExit,
                         [this](engine::PointerEventData&) { OnPointerExit(); });
    // Both marks belong to hovering, so they start hidden until the pointer first enters.
    ShowPart(forbidden, false);
    ShowPart(selected, false);
}

void CubeItem::SetIcon(std::shared_ptr<engine::Sprite> sprite)
{
    if (icon == nullptr) return;
    if (sprite) icon->SetSprite(std::move(sprite));
    ShowPart(icon, true);
}

void CubeItem::SetIcon(bool show)
{
    ShowPart(icon, show);
}

// Unlike SetIcon, this hands the sprite on even when it is null.
void CubeItem::SetRewardIcon(std::shared_ptr<engine::Sprite> sprite)
{
    if (rewardIcon == nullptr) return;
    ShowPart(rewardIcon, true);
    rewardIcon->SetSprite(std::move(sprite));
}

void CubeItem::SetRewardIcon(bool show)
{
    ShowPart(rewardIcon, show);
}

void CubeItem::SetLock(bool lock)
{
    ShowPart(blackImg, lock);
    isLock = lock;
}

// With a total of 5, a life of 5 or 0 hides bar and hit mark, while 3 shows both with the bar
// filled to 0.6. A total of 0 gives an empty bar instead of a division by zero.
void CubeItem::SetLife(std::int32_t cur, std::int32_t total)
{
    const bool hit = cur > 0 && cur != total;
    if (fgParent != nullptr) GameHelper::Show(fgParent->GetGameObject(), hit);
    SetHitEffect(hit);
    if (fg != nullptr)
        fg->SetfillAmount(total > 0 ? static_cast<float>(cur) / static_cast<float>(total) : 0.0f);
}

void CubeItem::SetHitEffect(bool show)
{
    ShowPart(hitEffect, show);
}

void CubeItem::SetSelectedEffect(bool select)
{
    if (selected != nullptr) selected->GetGameObject()->SetActive(select);
    if (forbidden != nullptr) forbidden->GetGameObject()->SetActive(!select);
}

void CubeItem::OnClickBtn()
{
    // A widget that stands for no cell swallows the click.
    if (cubeItemInfo.id == -1) return;
    OnBtnClickEvent.Invoke(cubeItemInfo);
}

void CubeItem::OnPointerEnter()
{
    SelectedEvent.Invoke(cubeItemInfo);
    // The flags are read after SelectedEvent, so a listener that changes isLive or isLock still
    // decides which of the two marks shows.
    const bool refused = !isLive || isLock;
    ShowPart(forbidden, refused);
    ShowPart(selected, !refused);
}

void CubeItem::OnPointerExit()
{
    ShowPart(forbidden, false);
    ShowPart(selected, false);
    isSpecialPropSelected = false;
}
