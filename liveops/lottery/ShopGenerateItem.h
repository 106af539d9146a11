#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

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

// One tab of the shop's draw carousel: the pool it stands for (Id) and its place (ShowId, 1 the
// centre, 0 and 2 the sides). A press reports both, unless it has no place (-1).
class ShopGenerateItem : public LumoFrameWork::HotBehaviour
{
public:
    static constexpr float MoveSeconds = 0.2f;

    // Template settings "Id" and "ShowId".
    std::int32_t Id = -1;
    std::int32_t ShowId = -1;
    engine::Image* bg = nullptr;
    engine::Image* titleBg = nullptr;
    MyText* titleTxt = nullptr;
    engine::GameObject* select = nullptr;
    UIButton* btn = nullptr;
    // (id, showId)
    engine::Signal<ShopGenerateItem, std::int32_t, std::int32_t> OnItemBtnClickEvent;

    void Awake() override;
    // The pool, its place and its background; the title is the pool's name; the selected mark
    // shows at the centre.
    void SetData(std::int32_t id, std::int32_t showId, std::shared_ptr<engine::Sprite> sprite);
    // Moves and scales to its place over MoveSeconds.
    void MoveTo(engine::Vector3 pos, float scale);
    void OnItemBtnClick();

    static void Register();

private:
    engine::Connection m_Click;
    engine::TweenHandle m_Move;
    engine::TweenHandle m_Scale;
};
