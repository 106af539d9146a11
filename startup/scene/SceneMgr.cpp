/*
 * Loads scenes by build index in one of two ways. LoadScene asks the engine directly and calls its
 * callback from the scene-loaded signal. LoadSceneAsync starts a SceneLoadOperation and a routine
 * that counts progress frame by frame towards what the operation has reached; near the end of the
 * count a second routine pauses, then sets whether the scene may activate. The name overloads only
 * look up the index and pass the call on. The build list must be set first, since lookups in an
 * empty list fail.
 */
#include "startup/scene/SceneMgr.h"

#include "core/helpers/ToolsNotify.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace
{
// The engine's progress stops here while a ready scene waits for activation.
constexpr float ReadyProgress = SceneLoadOperation::ReadyProgress;
// The count has nearly reached its end: the scene may come in after a short pause.
constexpr int ActivationThreshold = 94;
constexpr float ActivationDelaySeconds = 0.65f;
} // namespace

void SceneMgr::SetBuildScenes(std::vector<std::string> sceneNames)
{
    s_BuildScenes = std::move(sceneNames);
}

const std::vector<std::string>& SceneMgr::BuildScenes()
{
    return s_BuildScenes;
}

int SceneMgr::GetBuildIndex(const std::string& sceneName)
{
    // The first match wins, so a name listed twice keeps its lower index. With A and B listed, B
    // gives 1 and C gives -1.
    const auto it = std::find(s_BuildScenes.begin(), s_BuildScenes.end(), sceneName);
    return it == s_BuildScenes.end() ? -1 : static_cast<int>(it - s_BuildScenes.begin());
}

std::string SceneMgr::NameAt(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= s_BuildScenes.size())
    {
        engine::Log::Error("SceneMgr: no scene at build index " + std::to_string(index) +
                           " (the build list has " + std::to_string(s_BuildScenes.size()) + ")");
        return {};
    }
    return s_BuildScenes[static_cast<std::size_t>(index)];
}

void SceneMgr::Awake()
{
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void SceneMgr::OnDestroy()
{
    ProgressValueNotify.Clear();
    m_SceneLoaded.Disconnect();
    if (AsyncOperation) AsyncOperation->Cancel();
}

bool SceneMgr::LoadScene(const std::string& sceneName, LoadedCallBack callBack)
{
    const int index = GetBuildIndex(sceneName);
    if (index < 0)
    {
        engine::Log::Error("SceneMgr: the scene '" + sceneName + "' is not in the build list");
        return false;
    }
    return LoadScene(index, std::move(callBack));
}

bool SceneMgr::LoadScene(int index, LoadedCallBack callBack)
{
    const std::string name = NameAt(index);
    if (name.empty()) return false;
    m_LoadedCallBack = std::move(callBack);
    // A second call before the first scene arrives keeps this one subscription and only replaces
    // the callback.
    if (!m_SceneLoaded.Connected())
        m_SceneLoaded = engine::SceneManager::SceneLoaded().Connect(
            engine::Action<const std::string&>(this, &SceneMgr::OnEngineSceneLoaded));
    if (!engine::SceneManager::LoadScene(name))
    {
        m_SceneLoaded.Disconnect();
        return false;
    }
    return true;
}

void SceneMgr::OnEngineSceneLoaded(const std::string& scene)
{
    SceneLoaded(scene, LoadSceneMode::Single);
}

void SceneMgr::SceneLoaded(const std::string& scene, LoadSceneMode mode)
{
    // Unsubscribed before the callback runs, so a callback that calls LoadScene again gets a fresh
    // subscription that nothing here removes.
    m_SceneLoaded.Disconnect();
    Tools::Notify(m_LoadedCallBack, scene, mode);
}

bool SceneMgr::LoadSceneAsync(const std::string& sceneName, engine::HandlerList<int> progress,
                              engine::Action<> finish, bool active)
{
    const int index = GetBuildIndex(sceneName);
    if (index < 0)
    {
        engine::Log::Error("SceneMgr: the scene '" + sceneName + "' is not in the build list");
        return false;
    }
    return LoadSceneAsync(index, std::move(progress), std::move(finish), active);
}

bool SceneMgr::LoadSceneAsync(int index, engine::HandlerList<int> progress, engine::Action<> finish,
                              bool active)
{
    const std::string name = NameAt(index);
    if (name.empty()) return false;
    // Started before the old load is touched: when this fails, the running load and its callbacks
    // carry on.
    std::shared_ptr<SceneLoadOperation> operation = SceneLoadOperation::Start(name);
    if (!operation) return false;

    // One load at a time: the newest replaces the one before, which stops entirely.
    if (m_LoadRoutine.IsRunning()) StopRoutine(m_LoadRoutine);
    if (AsyncOperation) AsyncOperation->Cancel();
    ProgressValueNotify.Clear();
    AsyncFinish = {};

    AsyncOperation = operation;
    AsyncOperation->allowSceneActivation = false;
    m_LoadRoutine = StartRoutine(LoadRoutine(operation, active));
    // LoadRoutine raises its count before reporting it, so its first value is 1 and the 0 has to
    // come from here, before the list is moved into the signal.
    Tools::Notify(progress, 0);
    ProgressValueNotify.Replace(std::move(progress));
    AsyncFinish = std::move(finish);
    return true;
}

int SceneMgr::TargetPercent(float progress)
{
    // A progress of 0.45 gives 50 and 0.9 gives 100; a finished load at 1.0 gives about 1.11,
    // which is clamped to 100.
    return static_cast<int>(std::clamp(progress / ReadyProgress, 0.0f, 1.0f) * 100.0f);
}

void SceneMgr::ComeInScene()
{
    if (AsyncOperation) AsyncOperation->allowSceneActivation = true;
}

engine::Routine SceneMgr::LoadRoutine(std::shared_ptr<SceneLoadOperation> operation, bool active)
{
    int shown = 0;
    bool activationStarted = false;
    while (true)
    {
        if (operation->isDone())
        {
            Tools::Notify(AsyncFinish);
            co_return;
        }
        const int target = TargetPercent(operation->progress());
        if (shown < target)
        {
            // The operation goes from 0 to 0.9 in one step, so the target jumps from 0 to 100 and
            // this loop spreads the count over 100 frames.
            while (shown < target)
            {
                ++shown;
                Tools::Notify(ProgressValueNotify.Handlers(), shown);
                co_await engine::NextFrame{};
            }
            continue;
        }
        // One wait is enough: later ones would only repeat the activation setting.
        if (shown > ActivationThreshold && !activationStarted)
        {
            activationStarted = true;
            StartRoutine(ActivationWait(operation, shown, active));
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine SceneMgr::ActivationWait(std::shared_ptr<SceneLoadOperation> operation, int value,
                                         bool active)
{
    co_await engine::WaitForSeconds{ActivationDelaySeconds};
    // LoadSceneAsync stops only the routine held in m_LoadRoutine, so this wait checks for itself
    // that its operation is still the current one.
    if (operation != AsyncOperation) co_return; // replaced by a later load
    Tools::Notify(ProgressValueNotify.Handlers(), value);
    operation->allowSceneActivation = active;
    // The progress handlers have had their last value, but AsyncFinish stays set because
    // LoadRoutine calls it once the operation is done.
    ProgressValueNotify.Clear();
}
