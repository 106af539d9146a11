#pragma once

#include "engine/graphics/Sprite.h"

#include <memory>
#include <string>

// One dress-up entry: the picture that replaces the attachment named ToName (in the slot of
// the same name) of a skeleton's default skin.
class SpineDressUpData
{
public:
    SpineDressUpData() = default;
    // Without toName the entry dresses the attachment named like the sprite.
    SpineDressUpData(std::shared_ptr<engine::Sprite> sprite, std::string toName = {})
    {
        SetData(std::move(sprite), std::move(toName));
    }

    void SetData(std::shared_ptr<engine::Sprite> sprite, std::string toName = {})
    {
        Sprite = std::move(sprite);
        ToName = toName.empty() && Sprite != nullptr ? Sprite->Name() : std::move(toName);
    }

    std::shared_ptr<engine::Sprite> Sprite;
    std::string ToName;
};
