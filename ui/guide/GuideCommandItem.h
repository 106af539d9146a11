#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine
{
class Canvas;
class RectTransform;
} // namespace engine

class MyToggle;
class UIButton;

// Marks a control as a target of the tutorial: answers one guide command, measures its
// control in the root canvas's local space, and reports every tap on the control with
// OnCurGuideStepActionEvent (the guide ignores taps that are not its current step's).
class GuideCommandItem : public LumoFrameWork::HotBehaviour
{
public:
    std::int32_t CommandId = 10001;
    // Only static markers are registered; reused list cells are not static.
    bool IsStatic = true;
    // Measure the control once, when the marker is created.
    bool early = false;
    // The measured centre and size in the root canvas's local space.
    engine::Vector3 center;
    engine::Vector2 size;
    // The control's button: on the object, or the nearest one above it.
    engine::Handle<UIButton> itemBtn;
    // The control's toggle when it has no button.
    engine::Handle<MyToggle> myToggle;
    bool init = false;

    void Awake() override;
    void OnDestroy() override;

    // The control's rectangle, fetched on first use.
    engine::RectTransform* SelfRectTransform();
    // Measures the control; leaves center and size as they are without a canvas or rectangle.
    void Refresh();
    // For a marker added at run time: the creation step now, once.
    void DynamicAddAwake();
    void OnItemBtnClick();
    void OnToggleClick(MyToggle* toggle);

    // The world point's screen point through the canvas's camera, in the local space of the
    // canvas's rectangle (z = 0); zero without a canvas.
    static engine::Vector3 WorldToScreenToLocal(const engine::Canvas* canvas, engine::Vector3 pos);

private:
    void Create();

    engine::Handle<engine::RectTransform> selfRectTransform;
};
