#pragma once

namespace engine
{

class GameObject;

// While alive, new objects and added components are not awakened; when the outermost scope
// ends, every component of every new object that is active in the hierarchy is awakened and
// enabled, depth first, before any Start runs. For building a whole tree "in one call".
class BuildScope
{
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

    static bool IsOpen();
    // Remembers an object to bring to life when the outermost scope ends.
    static void Note(GameObject* object);
};

} // namespace engine
