#pragma once

#include "core/GlobalEnum.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace engine
{
class Canvas;
class RectTransform;
} // namespace engine

// A queue of guide ids set in a template. Nothing in the game reads it.
class GuideItemComp : public engine::Component
{
public:
    std::vector<std::int32_t> allGuideIds;
    LumoFrameWork::GlobalEnum::GuideDataType GuideType = LumoFrameWork::GlobalEnum::GuideDataType::UI;
    engine::Canvas* Canvas = nullptr;
    engine::RectTransform* RectTransform = nullptr;
    // Not read.
    std::int32_t Condition = 0;
    // Not read.
    bool GamePause = false;
    std::deque<std::int32_t> guideIds;

    void Awake() override;
    // The next id, removed; 0 when empty.
    std::int32_t Pop();
    // The next id, kept; 0 when empty.
    std::int32_t Peek() const;
    std::vector<std::int32_t> GetAllGuideIds() const;
    void ExecuteGuide() {}
};
