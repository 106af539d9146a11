#pragma once

#include "engine/core/Signal.h"

#include <functional>
#include <string>

namespace engine
{

// Scenes by name. A scene is a builder registered under its name that makes the scene's root
// objects. Loading one destroys every root object not kept across loads, builds the new scene
// (inside one BuildScope) and then raises SceneLoaded. Asked during a frame, the load happens at
// the end of that frame; asked between frames, at once.
class SceneManager
{
public:
    using Builder = std::function<void()>;

    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(const std::string& name);
    // False (logged) for an unknown name; nothing is destroyed then.
    static bool LoadScene(const std::string& name);
    static const std::string& ActiveSceneName();
    static Signal<SceneManager, const std::string&>& SceneLoaded();

    // Clears scenes, the active name and the handlers (tests; called by Runtime::Reset).
    static void Reset();

private:
    friend class Runtime;
    // Carries out a load asked during the frame.
    static void RunPendingLoad();
};

} // namespace engine
