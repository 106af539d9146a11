#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class GameObject;
class Image;
class Sprite;
} // namespace engine

class ChildImage;
class MyText;
class RedPointItem;
class UIButton;

// One free reward cell of the pass screen, on the cell object with its own button: "ICON",
// "NUM", "MASK1", "MASK2", "TokenIcon", "lightsbig", "hongdian" and the bar "Slider" under the
// cell's parent (the level row).
class PassFreeItem : public LumoFrameWork::HotBehaviour
{
public:
    // The bar counts this much experience as full.
    static constexpr float FullExp = 20.0f;

    int index = 0;
    std::int32_t rewardId = 0;
    double rewardCount = 0.0;
    UIButton* takeButton = nullptr;
    engine::Image* icon = nullptr;
    MyText* numText = nullptr;
    engine::GameObject* mask1 = nullptr;
    engine::GameObject* mask2 = nullptr;
    engine::GameObject* tokenImage = nullptr;
    engine::GameObject* lightBig = nullptr;
    RedPointItem* hongdian = nullptr;
    ChildImage* process = nullptr;

    // The cell's button was clicked.
    engine::Signal<PassFreeItem, PassFreeItem*> OnClick;

    void Awake() override;
    // Locked: the first mask; taken: the token; the light while not locked.
    void Unlock(bool isLock, bool isTaken);
    void SetSlider(float exp);
    // Each part only when given and found.
    void SetData(std::shared_ptr<engine::Sprite> sprite, const std::string& text);

    static void Register();

private:
    engine::Connection m_Click;
};
