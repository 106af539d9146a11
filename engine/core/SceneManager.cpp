/*
 * Keeps a table of scene builders and replaces the running scene with the one a builder makes. An
 * immediate request goes straight to Load, while one asked in a frame leaves only its name for
 * RunPendingLoad to pass on. The shared state sits in function-local statics built at first use,
 * so scenes can be registered during static initialisation.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/BuildScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeLists.h"

#include <exception>
#include <map>
#include <optional>
#include <vector>

namespace engine
{
namespace
{

std::map<std::string, SceneManager::Builder>& Scenes()
{
    static std::map<std::string, SceneManager::Builder> scenes;
    return scenes;
}

std::string& ActiveName()
{
    static std::string name;
    return name;
}

std::optional<std::string>& PendingLoad()
{
    static std::optional<std::string> pending;
    return pending;
}

void Load(const std::string& name, const HandlerList<const std::string&>& loaded)
{
    RuntimeLists& lists = RuntimeLists::Get();
    // Destroying one root may take others with it, so handles are collected first and each is
    // looked up again just before its turn.
    std::vector<Handle<GameObject>> doomed;
    for (const auto& root : lists.roots)
        if (!root->IsKeptAcrossLoads()) doomed.push_back(Handle<GameObject>(root.get()));
    for (const auto& handle : doomed)
        if (GameObject* object = handle.Get()) lists.DestroyNow(*object);
    lists.ProcessDestroys();

    ActiveName() = name;
    // The builder is copied, so it stays alive while it runs even if it registers its own name
    // again.
    const SceneManager::Builder builder = Scenes()[name];
    if (builder)
    {
        BuildScope scope;
        Exceptions::RunLogged(builder, [&] { return "SceneManager: building scene '" + name + "' threw"; });
    }
    for (const auto& handler : loaded.Snapshot())
    {
        Exceptions::RunLogged([&] { handler(name); }, "SceneManager: a scene-loaded handler threw");
    }
}

} // namespace

void SceneManager::RegisterScene(std::string name, Builder builder)
{
    if (name.empty() || !builder)
    {
        Log::Error("SceneManager::RegisterScene: a scene needs a name and a builder");
        return;
    }
    // Registering a name again replaces its earlier builder.
    Scenes()[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name)
{
    return Scenes().count(name) != 0;
}

bool SceneManager::LoadScene(const std::string& name)
{
    if (!HasScene(name))
    {
        Log::Error("SceneManager::LoadScene: no scene named '" + name + "'");
        return false;
    }
    if (Runtime::InFrame())
    {
        // A later request in the same frame overwrites this one, so only the last is loaded.
        PendingLoad() = name;
        return true;
    }
    Load(name, SceneLoaded().Handlers());
    return true;
}

const std::string& SceneManager::ActiveSceneName()
{
    return ActiveName();
}

Signal<SceneManager, const std::string&>& SceneManager::SceneLoaded()
{
    static Signal<SceneManager, const std::string&> handlers;
    return handlers;
}

void SceneManager::Reset()
{
    Scenes().clear();
    ActiveName().clear();
    PendingLoad().reset();
    SceneLoaded().Clear();
}

void SceneManager::RunPendingLoad()
{
    if (!PendingLoad()) return;
    const std::string name = *PendingLoad();
    // The request is cleared before loading, so one queued by the builder or a handler survives
    // for the next call.
    PendingLoad().reset();
    Load(name, SceneLoaded().Handlers());
}

} // namespace engine
