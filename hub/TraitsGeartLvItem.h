#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine
{
class Image;
class Sprite;
} // namespace engine

class MyText;

// One race-set level badge of the hub's trait tab: the race icon on its own image and the
// level text.
class TraitsGeartLvItem : public engine::Component
{
public:
    engine::Image* icon = nullptr;
    MyText* lvTxt = nullptr;

    void Awake() override;
    // Nothing changes without the level text.
    void SetData(const std::string& lv, std::shared_ptr<engine::Sprite> iconSprite);
};
