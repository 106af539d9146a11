#pragma once

#include "core/GameEnum.h"
#include "core/world/HotBehaviour.h"
#include "engine/core/Math.h"

namespace engine
{
class Canvas;
} // namespace engine

// Marks a control for the soft guide under a task type: announces itself when it starts and
// when it goes away, and measures its control in the root canvas's local space.
class SoftGuideLocator : public LumoFrameWork::HotBehaviour
{
public:
    GameEnum::TaskType taskType = GameEnum::TaskType::None;
    // Measure the control once, when the locator is created.
    bool early = false;
    // The measured centre and size in the root canvas's local space.
    engine::Vector3 center;
    engine::Vector3 size;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Measures the control; leaves center and size as they are without a canvas or rectangle.
    void Refresh();

    // The world point's screen point through the canvas's camera, in the local space of the
    // canvas's rectangle (z = 0); zero without a canvas.
    static engine::Vector3 WorldToScreenToLocal(const engine::Canvas* canvas, engine::Vector3 pos);
};
