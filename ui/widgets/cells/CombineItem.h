#pragma once

#include "engine/core/Component.h"

#include <map>
#include <memory>
#include <string>

namespace engine
{
class Image;
class Sprite;
} // namespace engine

// The composite role picture: one image per body part, found by child name when created.
class CombineItem : public engine::Component
{
public:
    // The part images by key ("100", "200", ...); a part without its child is not registered.
    std::map<std::string, engine::Image*> spriteDic;

    void Awake() override;
    // Sets the picture of one part; an unknown key is ignored.
    void SetSprite(const std::string& key, std::shared_ptr<engine::Sprite> sprite);
};
