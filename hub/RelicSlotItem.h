#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>

namespace engine
{
class Image;
class Sprite;
class Transform;
} // namespace engine

class MyText;
class UIButton;

// One relic race slot of the hub's relic tab: the equipped relic's icon and level, the race
// icon, and a mask while no relic of the race is found. A tap reports the group's id.
class RelicSlotItem : public engine::Component
{
public:
    engine::Signal<RelicSlotItem, int> OnItemClickEvent;
    // -1 until SetData: taps before that report nothing.
    int id = -1;
    engine::Image* icon = nullptr;
    engine::Image* typeIcon = nullptr;
    engine::Image* unLockBg = nullptr;
    engine::Image* bg = nullptr;
    engine::Image* maskTypeIcon = nullptr;
    MyText* lvTxt = nullptr;
    engine::Transform* mask = nullptr;
    UIButton* btn = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void SetData(int groupId, bool isLock, std::shared_ptr<engine::Sprite> iconSprite,
                 std::shared_ptr<engine::Sprite> typeSprite, const std::string& lv);

private:
    // The look-ups of Awake; also run by SetData, since the owner may fill a widget whose
    // object is still inactive (not awake yet).
    void FindParts();

    bool m_Found = false;
    void OnItemClick(UIButton* button);

    engine::Handle<UIButton> m_Btn;
};
