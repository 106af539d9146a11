#pragma once

#include "core/world/HotBehaviour.h"

#include <memory>
#include <string>

namespace engine
{
class Image;
class Sprite;
} // namespace engine

class MyText;

// One segment of the wheel: its reward icon ("RewardIcon") and count ("NumTxt").
class LuckyDrawItem : public LumoFrameWork::HotBehaviour
{
public:
    engine::Image* RewardIcon = nullptr;
    MyText* NumTxt = nullptr;

    void Awake() override;
    // The icon and "x" followed by the count.
    void SetData(std::shared_ptr<engine::Sprite> icon, double count);

    static void Register();
};
