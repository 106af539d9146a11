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

class MyText;
class RedPointItem;
class UIButton;

// One paid reward cell of the pass screen, on the cell object with its own button: "ICON",
// "NUM", "MASK", "TokenIcon", "lightsbig", "LockIcon" and "hongdian".
class PassVipItem : public LumoFrameWork::HotBehaviour
{
public:
    int index = 0;
    std::int32_t rewardId = 0;
    double rewardCount = 0.0;
    UIButton* takeButton = nullptr;
    engine::Image* icon = nullptr;
    MyText* numText = nullptr;
    engine::GameObject* mask = nullptr;
    engine::GameObject* tokenImage = nullptr;
    engine::GameObject* lightBig = nullptr;
    engine::GameObject* lockImg = nullptr;
    RedPointItem* hongdian = nullptr;

    // The cell's button was clicked.
    engine::Signal<PassVipItem, PassVipItem*> OnClick;

    void Awake() override;
    // Locked: the mask; taken: the token; the light while not locked.
    void Unlock(bool isLock, bool isTaken);
    // Icon and number (each only when given and found); the lock while the track is not bought.
    void SetData(std::shared_ptr<engine::Sprite> sprite, const std::string& text, std::int32_t vipState);

    static void Register();

private:
    engine::Connection m_Click;
};
