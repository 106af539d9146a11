#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine
{
class Image;
class Sprite;
} // namespace engine

// On an ad icon: swaps the icon for the no-ad icon once the player owns the skip-all-ads item
// (the panel base calls SetNoAdIcon on every one under a panel's view).
class SkipAdIconComp : public engine::Component
{
public:
    // The image of its own object, found when the object is created; nullptr without one.
    engine::Image* adIcon = nullptr;

    void Awake() override;
    void SetNoAdIcon(std::shared_ptr<engine::Sprite> noAdIcon);

    static void Register();
};
