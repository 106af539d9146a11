#pragma once

#include <vector>

namespace engine
{

class Component;
class GameObject;
class ILayoutController;

// Runs the layout of every active layout controller (groups, size fitters) once per UI pass:
// the horizontal sizes of all groups children first, then the horizontal placement parents
// first (a fitter before a group on the same object), then the same vertically.
class LayoutPass
{
public:
    // Controllers register themselves while they exist.
    static void Register(Component* component, ILayoutController* controller);
    static void Unregister(Component* component);
    static std::size_t ControllerCount();

    // Every controller, or only those on `root` and below it.
    static void Run(const GameObject* root = nullptr);
};

} // namespace engine
