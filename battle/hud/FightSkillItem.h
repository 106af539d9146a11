#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>

namespace engine
{
class GameObject;
class Image;
class Sprite;
} // namespace engine

class GrayComp;
class UIButton;

// One skill slot button of the battle's skill row: lock, empty mark, icon, cooldown and
// active-duration fills. The main screen drives it; a tap raises OnItemBtnClickEvent(SlotId).
class FightSkillItem : public engine::Component
{
public:
    // The skill slot shown (template setting).
    std::int32_t SlotId = 0;
    engine::Signal<FightSkillItem, std::int32_t> OnItemBtnClickEvent;

    // Parts found below the object; a missing one stays empty.
    engine::Image* lockImage = nullptr;
    engine::Image* empty = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* grayIcon = nullptr;
    engine::Image* cd = nullptr;
    engine::Image* executingCd = nullptr;
    GrayComp* frameGrayComp = nullptr;
    UIButton* itemBtn = nullptr;

    void Awake() override;

    // Lock while locked, empty mark while nothing is equipped, the icon (and its grey copy)
    // and the cooldown fill while equipped.
    void SetData(std::shared_ptr<engine::Sprite> iconSprite, bool isUnLock, bool isEquipped);
    // The cooldown fill at progress; finish restores the icon, the first unfinished call on a
    // shown icon greys the slot.
    void UpdateCd(float progress, bool finish);
    // The active-duration fill at progress, hidden once finished.
    void UpdateDuration(float progress, bool finish);
    // The skill in the slot was disposed: fills and icons hidden, frame grey.
    void ResetItem();

    // "IconMask" is shown.
    bool IconShown() const;

    static void Register();

private:
    void OnItemBtnClick();
    static void Active(engine::Image* image, bool active);
    static void ActiveParent(engine::Image* image, bool active);

    engine::Connection m_Click;
};
