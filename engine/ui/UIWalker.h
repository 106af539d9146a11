#pragma once

#include "engine/core/Math.h"
#include "engine/graphics/DrawList.h"

#include <array>
#include <vector>

namespace engine
{

class Camera;
class Canvas;
class Graphic;
class GraphicRaycaster;

// One graphic as the UI pass sees it: where it is on screen, in which order, under which
// groups and masks, and which raycaster takes its touches.
struct UIElement
{
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;               // the nearest canvas
    GraphicRaycaster* raycaster = nullptr;  // covers its touches (nullptr: nobody does)
    Camera* camera = nullptr;               // draws it and reads its touches (nullptr: overlay)
    Matrix4x4 localToWorld;
    Matrix4x4 toScreen;
    float screenScale = 1.0f;
    DrawOrder order;
    int sortingLayerID = 0;
    float alpha = 1.0f;                     // canvas groups
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    engine::Rect clipRect;                  // screen pixels
    std::array<Vector2, 4> corners{};       // screen pixels
    engine::Rect bounds;
    engine::Rect localRect;                 // the graphic's rectangle in its own space
    bool drawn = true;                      // false for a mask's hidden graphic
};

// Walks the UI trees under the root canvases, in hierarchy order, and lists the graphics that
// are shown: objects active, canvases enabled, not wholly clipped away. A raycaster covers the
// graphics of its canvas and of nested canvases that have no raycaster of their own.
class UIWalker
{
public:
    static void Collect(std::vector<UIElement>& out);
    // Collects into the list shared by the frame's UI pass and input (kept between frames, so
    // it keeps its capacity) and returns it. Valid until the next Walk.
    static std::vector<UIElement>& Walk();
    static const std::vector<UIElement>& LastWalk();
    // Root canvases on active objects, in hierarchy order.
    static std::vector<Canvas*> RootCanvases();
};

// A list of elements kept between frames: the list of a whole screen is large, and making it
// anew each pass cost an allocation, page faults and copies as it grew. Nested passes (a
// raycast filter that raycasts) each get a list of their own.
class UIElementBuffer
{
public:
    UIElementBuffer();
    ~UIElementBuffer();
    UIElementBuffer(const UIElementBuffer&) = delete;
    UIElementBuffer& operator=(const UIElementBuffer&) = delete;

    std::vector<UIElement>& Elements() { return m_Elements; }

private:
    std::vector<UIElement> m_Elements;
};

} // namespace engine
