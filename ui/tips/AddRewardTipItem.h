#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

#include <memory>

namespace engine
{
class Image;
class Sprite;
} // namespace engine

class MyText;

// A "+count" tip with an optional bonus that rises 50 units and disappears.
class AddRewardTipItem : public LumoFrameWork::HotBehaviour
{
public:
    static constexpr float RiseSeconds = 0.5f;

    // Template settings.
    engine::Image* icon = nullptr;
    MyText* coutTxt = nullptr;
    MyText* buffTxt = nullptr;
    MyText* addText = nullptr;

    // buff 0 shows no bonus; otherwise the bonus is count x buff.
    void SetData(std::shared_ptr<engine::Sprite> iconSprite, double count, double buff);
    // Shown at the world point, rises, then goes back to the origin hidden.
    void SetPos(engine::Vector2 pos);
    void _show(bool show);

    static void Register();

private:
    engine::TweenHandle myTweener;
};
