/*
 * Shows one equipment slot as locked, empty or filled, and turns a tap into one of two events for
 * its owner. SetData stores the item id and the lock state, and both are used later: the id
 * decides which event a tap raises, and the lock state limits the arrow. Parts are looked up once,
 * from whichever of Awake, SetData or ShowArrow runs first.
 */
#include "screens/items/EquipmentSlotItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <utility>

void EquipmentSlotItem::Register()
{
    // The slot number comes from the template's settings; without that entry the field keeps the
    // value it already has.
    engine::ComponentRegistry::Register<EquipmentSlotItem>(
        "EquipmentSlotItem", [](EquipmentSlotItem& slot, const engine::TemplateSettings& s,
                                engine::TemplateRefs&) { slot.SlotId = s.GetInt("SlotId", slot.SlotId); });
}

void EquipmentSlotItem::Awake()
{
    FindParts();
}

void EquipmentSlotItem::FindParts()
{
    // Set before the work below, which ends in ShowArrow. That method calls FindParts again, and
    // the flag makes the inner call return at once. It also keeps the click handler from being
    // added twice.
    if (m_Found) return;
    m_Found = true;
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "SlotBtn", slotBtn);
    GameHelper::GetILRComponentAtPath(root, "Item/ItemBtn", itemBtn);
    GameHelper::GetILRComponentAtPath(root, "ClickBtn", clickBtn);
    GameHelper::GetILRComponentAtPath(root, "Item/LvTxt", lvText);
    if (const engine::Transform* lock = root->Find("Lock")) lockTrans = lock->GetGameObject();
    if (const engine::Transform* arrow = root->Find("Arrow")) arrowTrans = arrow->GetGameObject();
    GameHelper::GetILRComponentAtPath(root, "Item", itemIcon);
    GameHelper::GetILRComponentAtPath(root, "Bg", bg);
    // Taps arrive through ClickBtn alone. SlotBtn and ItemBtn get no handler here and serve only
    // to show the empty or filled state.
    if (clickBtn != nullptr)
        clickBtn->OnClickNotify.Add(engine::Action<UIButton*>(this, &EquipmentSlotItem::OnClickBtn));
    else
        engine::Log::Failure(GetGameObject()->Name() + " (slot " + std::to_string(SlotId) +
                             "): the template has no ClickBtn button; the slot takes no taps");
    if (itemBtn == nullptr)
        engine::Log::Failure(GetGameObject()->Name() + " (slot " + std::to_string(SlotId) +
                             "): the template has no Item/ItemBtn button; the slot shows no item");
    if (lvText == nullptr)
        engine::Log::Failure(GetGameObject()->Name() + " (slot " + std::to_string(SlotId) +
                             "): the template has no Item/LvTxt text; the slot shows no level");
    ShowArrow(false);
}

void EquipmentSlotItem::SetData(std::int32_t equipInfoId, bool unLock, bool isEquipped,
                                std::shared_ptr<engine::Sprite> itemSprite, const std::string& lv,
                                std::shared_ptr<engine::Sprite> bgSprite)
{
    (void)isEquipped;
    FindParts();
    EquipInfoId = equipInfoId;
    isUnLock = unLock;
    if (lockTrans != nullptr) lockTrans->SetActive(!unLock);
    // Without the item button the rest of the drawing is skipped, but the id and the lock state
    // are already stored, so taps still report the right item.
    if (itemBtn == nullptr) return;
    // The button's parent is the "Item" node, so icon, level and button are switched together.
    // Unlocked with id 7 shows "Item", unlocked with id 0 shows SlotBtn, and a locked slot shows
    // neither.
    if (engine::Transform* item = itemBtn->GetTransform()->Parent())
        item->GetGameObject()->SetActive(unLock && equipInfoId != 0);
    if (slotBtn != nullptr) slotBtn->GetGameObject()->SetActive(unLock && equipInfoId == 0);
    if (itemIcon != nullptr && itemSprite) itemIcon->SetSprite(std::move(itemSprite));
    if (bg != nullptr && bgSprite) bg->SetSprite(std::move(bgSprite));
    if (lvText != nullptr) lvText->SetText(lv);
}

void EquipmentSlotItem::ShowArrow(bool show)
{
    FindParts();
    // A locked slot shows no arrow even when asked to. SetData does not touch the arrow, so after
    // a change of the lock state it stays as it was until ShowArrow is called again.
    if (arrowTrans != nullptr) arrowTrans->SetActive(show && isUnLock);
}

void EquipmentSlotItem::OnClickBtn(UIButton* button)
{
    (void)button;
    OnClickBtnClick();
}

void EquipmentSlotItem::OnClickBtnClick()
{
    // An id of 0 means an empty slot. A filled slot whose item event has no listener does nothing;
    // it does not fall back to the slot event. The lock state is not checked here, so a locked
    // slot reports its taps too.
    if (EquipInfoId != 0)
    {
        if (OnEquipmentItemClick) OnEquipmentItemClick(EquipInfoId, SlotId);
    }
    else if (OnEquipmentSlotClick)
    {
        OnEquipmentSlotClick(SlotId);
    }
}
