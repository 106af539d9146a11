#pragma once

#include "engine/core/Math.h"
#include "engine/graphics/DrawList.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <cstdint>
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
    Canvas* canvas = nullptr;              // the nearest canvas
    GraphicRaycaster* raycaster = nullptr; // covers its touches (nullptr: nobody does)
    Camera* camera = nullptr;              // draws it and reads its touches (nullptr: overlay)
    Matrix4x4 localToWorld;
    // Its place on screen, order, group alpha and clip, as the graphic is asked to draw with.
    GraphicDrawContext draw;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool drawn = true; // false for a mask's hidden graphic
};

// Walks the UI trees under the root canvases, in hierarchy order, and lists the graphics that
// are shown: objects active, canvases enabled, not wholly clipped away. A raycaster covers the
// graphics of its canvas and of nested canvases that have no raycaster of their own.
//
// The frame's list is shared by the UI pass and input and kept between frames: Current()
// walks again only when a tree it covers, the camera of a root canvas or something global
// moved its change number (SceneVersion) since the list was walked. A walk goes down only
// where something changed: a subtree whose change number (GameObject::SubtreeVersion) and
// whose state from above (place, order, groups, clip, canvas) are as in the walk before gets
// that walk's elements, renumbered in this walk's order. Something global walks everything.
class UIWalker
{
public:
    // A whole walk into `out`, kept nowhere.
    static void Collect(std::vector<UIElement>& out);
    // Walks into the frame's list now and returns it. Valid until the next walk into it.
    static std::vector<UIElement>& Walk();
    // Objects the last walk went through itself, and objects it took over from the walk
    // before with their subtrees (tests and benchmarks of the reuse).
    static std::size_t LastWalkVisits();
    static std::size_t LastWalkTakenOver();
    // The frame's list, walked again first unless it is current.
    static const std::vector<UIElement>& Current();
    // True when the frame's list is what a walk would give now.
    static bool IsCurrent();
    static const std::vector<UIElement>& LastWalk();
    // Walks into the frame's list so far (tests of the reuse).
    static std::uint64_t WalkCount();
    // Root canvases on active objects, in hierarchy order (kept while no canvas's tree changed).
    static const std::vector<Canvas*>& RootCanvases();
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
