#pragma once

#include <memory>
#include <string>

namespace engine
{
class Sprite;
}

// One dress-up entry: the picture that replaces the attachment named ToName (in the slot of
// the same name) of a skeleton's default skin.
class SpineDressUpData
{
public:
    SpineDressUpData() = default;
    SpineDressUpData(std::shared_ptr<engine::Sprite> sprite, std::string toName)
        : Sprite(std::move(sprite)), ToName(std::move(toName))
    {
    }

    void SetData(std::shared_ptr<engine::Sprite> sprite, std::string toName)
    {
        Sprite = std::move(sprite);
        ToName = std::move(toName);
    }

    std::shared_ptr<engine::Sprite> Sprite;
    std::string ToName;
};
