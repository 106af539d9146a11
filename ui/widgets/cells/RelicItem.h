#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>

namespace engine
{
class Image;
class Sprite;
class Transform;
} // namespace engine

class UIButton;

// One relic icon with its lock, equipped and selected marks; a tap reports the relic's id.
class RelicItem : public engine::Component
{
public:
    engine::Signal<RelicItem, int> OnItemClickEvent;
    // -1 until SetData: taps before that report nothing.
    int id = -1;
    engine::Image* icon = nullptr;
    engine::Transform* unLock = nullptr;
    engine::Transform* equipped = nullptr;
    engine::Transform* select = nullptr;
    UIButton* itemBtn = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void SetData(int relicId, bool isLock, bool isEquipped, bool isSelect,
                 std::shared_ptr<engine::Sprite> sprite);

private:
    void OnItemClick(UIButton* btn);

    engine::Handle<UIButton> m_Btn;
};
