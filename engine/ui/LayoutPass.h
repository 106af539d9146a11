#pragma once

#include <cstdint>
#include <vector>

namespace engine
{

class Component;
class GameObject;
class ILayoutController;
class LayoutGroup;

// Runs the layout of every active layout controller (groups, size fitters) once per UI pass:
// the horizontal sizes of all groups children first, then the horizontal placement parents
// first (a fitter before a group on the same object), then the same vertically.
class LayoutPass
{
public:
    // Controllers register themselves while they exist.
    static void Register(Component* component, ILayoutController* controller);
    // A group: it places after the self controllers of its object and is a layout element.
    static void RegisterGroup(LayoutGroup* group);
    static void Unregister(Component* component);
    static std::size_t ControllerCount();

    // Every controller, or only those on `root` and below it.
    static void Run(const GameObject* root = nullptr);
    // Run() for every controller, unless nothing the layout reads changed since a run that
    // changed nothing: no tree holding a controller moved its change number (SceneVersion),
    // nothing global moved and no controller came or went. The UI pass lays out through this.
    static void Update();
    // Runs of the whole layout so far (tests of the reuse).
    static std::uint64_t RunCount();
};

} // namespace engine
