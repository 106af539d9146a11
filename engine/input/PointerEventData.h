#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/graphics/DrawList.h"

#include <vector>

namespace engine
{

class Camera;
class GameObject;
class Graphic;
class GraphicRaycaster;

// What a raycast hit: the graphic's object, the raycaster that found it, where and in which
// order (higher orders are on top).
struct RaycastResult
{
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Handle<GraphicRaycaster> module;
    const Camera* eventCamera = nullptr;
    DrawOrder order;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int depth = 0;
    float distance = 0.0f;
    int index = 0;
    Vector2 screenPosition;
    Vector3 worldPosition;

    bool IsValid() const { return gameObject.IsAlive(); }
    void Clear() { *this = RaycastResult{}; }
};

enum class InputButton
{
    Left,
    Right,
    Middle
};

// One pointer (finger or mouse) as the event system tracks it, handed to every pointer
// handler. Objects are kept as handles: one destroyed mid-press reads as gone.
class PointerEventData
{
public:
    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;       // screen pixels
    Vector2 delta;          // since the last event of this pointer
    Vector2 pressPosition;  // where it went down
    double clickTime = 0.0; // unscaled time of the last press
    int clickCount = 0;
    bool eligibleForClick = false; // released here it would click
    bool useDragThreshold = true;
    bool dragging = false;
    bool pressed = false; // the pointer is down

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<GameObject> pointerEnter; // what the pointer is over
    Handle<GameObject> pointerPress; // what took the press (gets up and click)
    Handle<GameObject> lastPress;
    Handle<GameObject> rawPointerPress; // what was hit at the press
    Handle<GameObject> pointerDrag;     // what takes the drag
    std::vector<Handle<GameObject>> hovered;

    // The camera of the press, or of what the pointer is over (nullptr: screen overlay).
    const Camera* PressEventCamera() const { return pointerPressRaycast.eventCamera; }
    const Camera* EnterEventCamera() const { return pointerCurrentRaycast.eventCamera; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }

    // A handler may mark the event used; the event system clears the mark for each new event.
    bool Used() const { return m_Used; }
    void Use() { m_Used = true; }
    void Reset() { m_Used = false; }

private:
    bool m_Used = false;
};

} // namespace engine
