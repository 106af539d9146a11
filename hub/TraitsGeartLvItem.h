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

private:
    // The look-ups of Awake; also run by SetData, since the owner may fill a widget whose
    // object is still inactive (not awake yet).
    void FindParts();

    bool m_Found = false;
};
