/*
 * Switches the child images of one skill slot between locked, empty, ready, cooling and running.
 * SetData lays down the base state, then UpdateCd and UpdateDuration move the two fills. No
 * separate state is stored: whether the icon's parent is active tells UpdateCd if the slot still
 * has to be greyed. Clicks travel from the button through OnItemBtnClick to the event.
 */
#include "battle/hud/FightSkillItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/small/GrayComp.h"

void FightSkillItem::Register()
{
    engine::ComponentRegistry::Register<FightSkillItem>(
        "FightSkillItem", [](FightSkillItem& item, const engine::TemplateSettings& s, engine::TemplateRefs&)
        { item.SlotId = s.GetInt("SlotId", item.SlotId); });
}

void FightSkillItem::Awake()
{
    const engine::Transform* t = GetTransform();
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "Lock", lockImage);
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "Empty", empty);
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "IconMask/Icon", icon);
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "IconMaskGray/Icon", grayIcon);
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "Cd", cd);
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "ExecutingCd", executingCd);
    GameHelper::GetILRComponentAtPath<GrayComp>(t, "Frame", frameGrayComp);
    GameHelper::GetILRComponentAtPath<UIButton>(t, "ClickBtn", itemBtn);
    SetData(nullptr, true, true);
    if (itemBtn != nullptr) m_Click = itemBtn->OnClickNotify.Connect([this](UIButton*) { OnItemBtnClick(); });
    // SetData has just shown the cooldown fill because it was told the slot is equipped; nothing
    // is cooling yet, so it is hidden again.
    Active(cd, false);
}

void FightSkillItem::Active(engine::Image* image, bool active)
{
    if (image != nullptr) image->GetGameObject()->SetActive(active);
}

// Switches the mask around an icon, not the icon itself. IconShown reads that same parent, so the
// icon must be hidden this way for the cooldown logic to notice.
void FightSkillItem::ActiveParent(engine::Image* image, bool active)
{
    if (image == nullptr) return;
    if (engine::Transform* parent = image->GetTransform()->Parent())
        parent->GetGameObject()->SetActive(active);
}

// Also false when the icon or its parent is missing; unfinished UpdateCd calls then move the fill
// and change nothing else.
bool FightSkillItem::IconShown() const
{
    if (icon == nullptr) return false;
    const engine::Transform* parent = icon->GetTransform()->Parent();
    return parent != nullptr && parent->GetGameObject()->ActiveSelf();
}

void FightSkillItem::SetData(std::shared_ptr<engine::Sprite> iconSprite, bool isUnLock, bool isEquipped)
{
    Active(lockImage, !isUnLock);
    Active(empty, !isEquipped);
    ActiveParent(icon, isEquipped);
    if (icon != nullptr) icon->SetSprite(iconSprite);
    // Both icons get the same sprite, so the swap between them during a cooldown changes the look
    // and not the skill shown.
    if (grayIcon != nullptr) grayIcon->SetSprite(iconSprite);
    Active(cd, isEquipped);
}

void FightSkillItem::OnItemBtnClick()
{
    OnItemBtnClickEvent.Invoke(SlotId);
}

void FightSkillItem::UpdateCd(float progress, bool finish)
{
    if (cd != nullptr) cd->SetFillAmount(progress);
    // Runs whatever the slot looked like before, so a finishing call also brings back an icon that
    // ResetItem had hidden.
    if (finish)
    {
        Active(cd, false);
        ActiveParent(icon, true);
        ActiveParent(grayIcon, false);
        if (frameGrayComp != nullptr) frameGrayComp->Gray(false);
        return;
    }
    // Greyed once when the cooling starts; later calls only move the fill.
    if (!IconShown()) return;
    Active(cd, true);
    ActiveParent(icon, false);
    ActiveParent(grayIcon, true);
    if (frameGrayComp != nullptr) frameGrayComp->Gray(true);
}

void FightSkillItem::UpdateDuration(float progress, bool finish)
{
    if (executingCd == nullptr) return;
    if (!executingCd->GetGameObject()->ActiveSelf()) Active(executingCd, true);
    executingCd->SetFillAmount(progress);
    // Comes last, so a finishing call on a hidden fill shows it and hides it again within the same
    // call.
    if (finish) Active(executingCd, false);
}

void FightSkillItem::ResetItem()
{
    Active(cd, false);
    // With this parent hidden IconShown is false, so later unfinished UpdateCd calls leave the
    // slot's look alone until a finishing call or SetData with an equipped skill shows the icon
    // again.
    ActiveParent(icon, false);
    ActiveParent(grayIcon, false);
    Active(executingCd, false);
    if (frameGrayComp != nullptr) frameGrayComp->Gray(true);
}
