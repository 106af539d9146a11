#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class GameObject;
class Image;
class Sprite;
} // namespace engine

class MyText;
class UIButton;

// One equipment, skill or partner slot: locked, empty (its slot button) or holding an item
// (icon, level). A tap on the click area reports the item and slot, or the empty slot.
class EquipmentSlotItem : public engine::Component
{
public:
    // Template setting: the slot's id within its list.
    std::int32_t SlotId = 0;
    // The item in the slot; 0 when empty.
    std::int32_t EquipInfoId = 0;
    bool isUnLock = false;
    // (equipInfoId, slotId): a tap on a slot holding an item.
    engine::Action<std::int32_t, std::int32_t> OnEquipmentItemClick;
    // (slotId): a tap on an empty slot, locked or not.
    engine::Action<std::int32_t> OnEquipmentSlotClick;

    UIButton* slotBtn = nullptr;
    UIButton* itemBtn = nullptr;
    UIButton* clickBtn = nullptr;
    MyText* lvText = nullptr;
    engine::GameObject* lockTrans = nullptr;
    engine::GameObject* arrowTrans = nullptr;
    engine::Image* itemIcon = nullptr;
    engine::Image* bg = nullptr;

    void Awake() override;

    UIButton* SlotBtn() const { return slotBtn; }
    UIButton* ItemBtn() const { return itemBtn; }
    // A null itemSprite keeps the shown icon; bg is set only when given.
    void SetData(std::int32_t equipInfoId, bool unLock, bool isEquipped,
                 std::shared_ptr<engine::Sprite> itemSprite, const std::string& lv,
                 std::shared_ptr<engine::Sprite> bgSprite);
    // The replace arrow, on an unlocked slot only.
    void ShowArrow(bool show);
    void OnClickBtnClick();

    static void Register();

private:
    void FindParts();
    void OnClickBtn(UIButton* button);

    bool m_Found = false;
};
